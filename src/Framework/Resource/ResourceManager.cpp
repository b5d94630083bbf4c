/*
 * Loads assets from the content root or the read-write directory, checks them against a resource
 * list where one applies, and downloads missing resources. Requests are only queued; Update
 * completes them and runs posted callbacks in a later frame. Downloads run on one worker thread
 * that takes jobs and returns reports through queues under a mutex, and HandleReports turns those
 * into events and state on the updating thread. In the updatable modes the order is version list,
 * then CheckResources, then UpdateResources, since each step uses what the one before stored.
 */
#include "Framework/Resource/ResourceManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "Engine/Device.h"
#include "Engine/Time.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Http/HttpClient.h"
#include "Framework/Log.h"
#include "Framework/Resource/ResourceUpdateEventArgs.h"

namespace GameFramework {
namespace fs = std::filesystem;

// Accepts only relative paths with forward slashes and real parts, so that joining one to a root
// stays below it. For example ui/a.png passes, while /a, c:a, ui//a and ui/../a do not.
bool IsSafeAssetName(const std::string& n) {
    if (n.empty() || n[0] == '/' || n[0] == '\\') return false;
    if (n.size() >= 2 && n[1] == ':') return false;  // drive prefix
    if (n.find('\\') != std::string::npos || n.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is seen: for ui/ the next start
    // is 3, equal to the size, and the empty part there is refused.
    while (start <= n.size()) {
        size_t slash = n.find('/', start);
        std::string part = n.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

namespace {
// Works byte by byte and keeps slashes, since the name is a whole path. A space, 0x20, becomes %20
// from its high and low four bits.
std::string PercentEncodePath(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
// One second in nanoseconds; Keep uses it to tell when a file's times are old enough to rely on.
constexpr int64_t kSettleNs = 1'000'000'000;

int64_t Nanoseconds(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int64_t RealtimeNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return Nanoseconds(ts);
}

// Compares the size first, so a file of the wrong length is turned down without being read. It
// uses the plain length and hash, not the zip pair.
bool FileMatchesEntry(const std::string& path, const ResourceListEntry& e) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec || static_cast<int64_t>(size) != e.Length) return false;
    auto bytes = AtomicFile::ReadAll(path);
    return bytes && Crc32(*bytes) == e.HashCode;
}
}  // namespace

// Device and inode reveal a file swapped in by rename, and the change time reveals an edit whose
// modification time was set back. Missing files and anything but regular files give no stamp.
std::optional<ResourceManager::FileStamp> ResourceManager::StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

ResourceManager::~ResourceManager() {
    Shutdown();
}

std::string ResourceManager::ContentRoot() const {
    return m_ContentRoot.empty() ? Engine::Device::ContentRoot() : m_ContentRoot;
}

std::string ResourceManager::ReadWritePath() const {
    return m_ReadWritePath.empty() ? (fs::path(Engine::Device::PersistentDataPath()) / "Resources").string()
                                   : m_ReadWritePath;
}

std::string ResourceManager::ReadWriteFile(const std::string& name) const {
    return (fs::path(ReadWritePath()) / name).string();
}

// Trailing slashes of the prefix are cut, so a prefix ending in // and the name a b.txt still join
// as one slash followed by a%20b.txt.
std::string ResourceManager::DownloadUri(const std::string& name) const {
    std::string prefix = m_UpdatePrefixUri;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    return prefix + "/" + PercentEncodePath(name);
}

bool ResourceManager::FileMatches(const std::string& path, const ResourceListEntry& e) const {
    return FileMatchesEntry(path, e);
}

// Gives the path to read and, through expected, the list entry its bytes must match, or null when
// no list names it. In the updatable modes a copy in the read-write directory wins over the one in
// the content root, and both are held to the same entry. The entry belongs to the current list, so
// the pointer must not outlive a change of that list.
std::string ResourceManager::ResolvePath(const std::string& assetName, const ResourceListEntry** expected) const {
    *expected = nullptr;
    // Names are checked safe (relative, no dot parts) before they get here, so joining them as text
    // gives what the path operator gives.
    const std::string& root = m_ContentRoot.empty() ? Engine::Device::ContentRoot() : m_ContentRoot;
    std::string contentPath;
    contentPath.reserve(root.size() + 1 + assetName.size());
    contentPath += root;
    if (!root.empty() && root.back() != '/') contentPath += '/';
    contentPath += assetName;
    if (m_Mode == ResourceMode::Package && m_Package) {
        auto it = m_Package->find(assetName);
        if (it != m_Package->end()) *expected = &it->second;
        return contentPath;
    }
    if ((m_Mode == ResourceMode::Updatable || m_Mode == ResourceMode::UpdatableWhilePlaying) && m_VersionList) {
        for (auto& e : m_VersionList->Resources) {
            if (e.Name != assetName) continue;
            *expected = &e;
            std::string rw = ReadWriteFile(assetName);
            if (AtomicFile::Exists(rw)) return rw;
            break;
        }
    }
    return contentPath;
}

// Tells only that a file is there and, in package mode, that it is listed. Its bytes are not
// checked, so a load can still fail with AssetError.
bool ResourceManager::HasAsset(const std::string& assetName) const {
    if (!IsSafeAssetName(assetName)) return false;
    if (m_Mode == ResourceMode::Package && m_Package && !m_Package->count(assetName)) return false;
    const ResourceListEntry* expected = nullptr;
    std::error_code ec;
    return fs::is_regular_file(ResolvePath(assetName, &expected), ec);
}

void ResourceManager::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                void* userData) {
    // The frame number keeps the callbacks from running inside the caller's own frame, and the
    // serial keeps equal priorities in request order.
    m_Queue.push_back(
        Task{assetName, priority, m_NextSerial++, std::move(callbacks), userData, Engine::Time::frameCount()});
}

void ResourceManager::Post(std::function<void()> fn) {
    m_Posted.push_back({Engine::Time::frameCount(), std::move(fn)});
}

// A call posted in frame 10 runs at the first Update with a higher frame number.
void ResourceManager::RunPosted() {
    int frame = Engine::Time::frameCount();
    std::vector<PendingCall> due;
    std::vector<PendingCall> later;
    for (auto& p : m_Posted) (p.frame < frame ? due : later).push_back(std::move(p));
    // The waiting list is replaced before the calls run, so a call may post another one without
    // touching the vector being walked.
    m_Posted = std::move(later);
    for (auto& p : due) p.fn();
}

// Reports go first, then posted calls, then loads. A completion posted by HandleReports carries
// this frame's number and so waits for the next one.
void ResourceManager::Update(float, float) {
    HandleReports();
    RunPosted();
    if (m_Queue.empty()) return;
    // Loads requested in an earlier frame complete now, higher priority first, then in request order.
    int frame = Engine::Time::frameCount();
    std::vector<Task> due;
    std::vector<Task> later;
    for (auto& t : m_Queue) (t.queuedFrame < frame ? due : later).push_back(std::move(t));
    // Stored back before the loads complete, because a success callback may request further
    // assets.
    m_Queue = std::move(later);
    // Priority 5 goes before 0; two loads of priority 0 with serials 7 and 8 go in that order.
    std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.serial < b.serial;
    });
    for (auto& t : due) Complete(t);
}

// Settles one load with either the failure or the success callback. It resolves the path, tries to
// share the asset still held by others, and otherwise reads and checks the file. Assets that pass
// are remembered through Keep, so that the next load of the name can share them.
void ResourceManager::Complete(Task& t) {
    auto fail = [&](LoadResourceStatus status, const std::string& message) {
        if (t.callbacks.failure)
            t.callbacks.failure(t.assetName, status, message, t.userData);
        else
            Log::Error("Load asset '{0}' failure: {1}", t.assetName, message);
    };
    if (!IsSafeAssetName(t.assetName)) {
        fail(LoadResourceStatus::NotExist,
             Text::Format("Asset name '{0}' is invalid: it must stay inside the content root.", t.assetName));
        return;
    }
    const ResourceListEntry* expected = nullptr;
    std::string path = ResolvePath(t.assetName, &expected);
    // In package mode the entry is found exactly when the package lists the name.
    if (m_Mode == ResourceMode::Package && m_Package && !expected) {
        fail(LoadResourceStatus::NotExist, Text::Format("Asset '{0}' is not in the package.", t.assetName));
        return;
    }
    // The file's stamp is taken before its bytes are read: a change made while they are read then
    // shows as a new stamp at the next load, never as old bytes under a new stamp.
    const int64_t readStartNs = RealtimeNs();
    const std::optional<FileStamp> stamp = StampOf(path);
    KeptAsset* kept = nullptr;
    AssetPtr asset = KeptFor(t.assetName, path, expected, &kept);
    std::optional<std::string> bytes;
    bool read = false;
    // A settled asset with an unchanged stamp is shared without reading. Otherwise the file is
    // read: equal bytes renew the stamp and keep the shared asset, different ones lead to a new
    // asset below, while earlier holders keep their old one.
    if (asset && !(kept->settled && stamp && *stamp == kept->stamp)) {
        bytes = AtomicFile::ReadAll(path);
        read = true;
        // The same bytes as the kept asset's passed the same check already.
        if (bytes && *bytes == asset->bytes)
            Keep(t.assetName, path, expected, stamp, readStartNs, asset);
        else
            asset.reset();
    }
    if (!asset) {
        // The bytes may have been read for the comparison above; the flag avoids a second read,
        // also when that read failed.
        if (!read) bytes = AtomicFile::ReadAll(path);
        if (!bytes) {
            // A failed load forgets the kept asset, so old content is not offered again for a file
            // that is gone.
            m_KeptAssets.erase(t.assetName);
            fail(LoadResourceStatus::NotExist, Text::Format("Can not load asset '{0}'.", t.assetName));
            return;
        }
        if (expected &&
            (static_cast<int64_t>(bytes->size()) != expected->Length || Crc32(*bytes) != expected->HashCode)) {
            m_KeptAssets.erase(t.assetName);
            std::string message = Text::Format(
                "Asset '{0}' is damaged: its bytes do not match the resource list ({1}).", t.assetName, path);
            Log::Error("{0}", message);
            fail(LoadResourceStatus::AssetError, message);
            return;
        }
        auto fresh = std::make_shared<Asset>();
        fresh->name = t.assetName;
        fresh->bytes = std::move(*bytes);
        fresh->filePath = path;
        asset = std::move(fresh);
        Keep(t.assetName, path, expected, stamp, readStartNs, asset);
    }
    // Counts loads, not assets: two loads that share one asset need two UnloadAsset calls.
    ++m_LoadedAssets[asset.get()];
    // The file is read in one go, so progress is reported once, as complete, just before success.
    if (t.callbacks.update) t.callbacks.update(t.assetName, 1.0f, t.userData);
    if (t.callbacks.success) t.callbacks.success(t.assetName, asset, 0.0f, t.userData);
}

// Returns the shared asset only if it is still alive, came from the same path and passed the same
// check. An asset kept without a list entry does not count once an entry applies, nor the other
// way round. Any mismatch erases the record. The entry pointer leads into the map and is set only
// when an asset is returned.
AssetPtr ResourceManager::KeptFor(const std::string& assetName, const std::string& path,
                                  const ResourceListEntry* expected, KeptAsset** entry) {
    auto it = m_KeptAssets.find(assetName);
    if (it == m_KeptAssets.end()) return nullptr;
    KeptAsset& k = it->second;
    AssetPtr asset = k.asset.lock();
    bool sameCheck = expected ? k.checked && k.length == expected->Length && k.hash == expected->HashCode : !k.checked;
    if (!asset || k.path != path || !sameCheck) {
        m_KeptAssets.erase(it);
        return nullptr;
    }
    *entry = &k;
    return asset;
}

// Records how an asset was read and checked; the weak pointer does not keep it alive. For the
// settled flag, a file changed at second 10 and read at 10.5 is not older than 9.5, so the next
// load reads it again; read at 12, it is older than 11 and its stamp is enough.
void ResourceManager::Keep(const std::string& assetName, const std::string& path, const ResourceListEntry* expected,
                           const std::optional<FileStamp>& stamp, int64_t readStartNs, const AssetPtr& asset) {
    // Names whose assets nobody holds any more go first, so the list stays the size of what is held.
    if (m_KeptAssets.size() >= 64) std::erase_if(m_KeptAssets, [](const auto& e) { return e.second.asset.expired(); });
    KeptAsset& k = m_KeptAssets[assetName];
    k.asset = asset;
    k.path = path;
    // Without a stamp the empty one is stored and settled stays false, so the placeholder is not
    // relied on.
    k.stamp = stamp.value_or(FileStamp{});
    // A file changed within a second of the read could change again with the same times (file
    // times are coarse), so only an older one is taken on its stamp.
    k.settled = stamp && std::max(stamp->modifiedNs, stamp->changedNs) < readStartNs - kSettleNs;
    k.checked = expected != nullptr;
    k.length = expected ? expected->Length : 0;
    k.hash = expected ? expected->HashCode : 0;
}

// Sums the loads not yet unloaded, so an asset loaded three times counts as 3.
size_t ResourceManager::LoadedAssetCount() const {
    size_t n = 0;
    for (auto& [asset, count] : m_LoadedAssets) n += static_cast<size_t>(count);
    return n;
}

// Takes back one load. The memory itself goes when the last AssetPtr does. Null or an asset with
// no open load is only logged.
void ResourceManager::UnloadAsset(const AssetPtr& asset) {
    auto it = asset ? m_LoadedAssets.find(asset.get()) : m_LoadedAssets.end();
    if (it == m_LoadedAssets.end()) {
        Log::Warning("Can not unload asset '{0}': it was not loaded.", asset ? asset->name : std::string("<null>"));
        return;
    }
    if (--it->second == 0) m_LoadedAssets.erase(it);
}

// ---- package mode ----

namespace {
// The content root on the first line, then one line per file that passed the full check:
// "<hash> <length> <mtime ns> <name>".
struct VerifiedFile {
    uint32_t hash = 0;
    int64_t length = -1;
    int64_t mtime = 0;
};

// Gives the files verified earlier, by name. A missing file or another first line gives an empty
// map, which makes the caller check each file in full; lines that do not parse are skipped.
std::map<std::string, VerifiedFile> ReadStamp(const std::string& path, const std::string& header) {
    std::map<std::string, VerifiedFile> out;
    auto text = path.empty() ? std::nullopt : AtomicFile::ReadAll(path);
    if (!text || text->compare(0, header.size(), header) != 0) return out;
    size_t pos = header.size();
    while (pos < text->size()) {
        size_t end = text->find('\n', pos);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(pos, end - pos);
        pos = end + 1;
        unsigned long hash = 0;
        long long length = 0, mtime = 0;
        int used = 0;
        // The position from %n is not part of the result of 3. It marks where the name starts, so
        // names may hold spaces: in "77 12 500 ui/a b.txt" it is 10 and the rest of the line is
        // the name.
        if (std::sscanf(line.c_str(), "%lu %lld %lld %n", &hash, &length, &mtime, &used) != 3 || used <= 0) continue;
        out[line.substr(static_cast<size_t>(used))] = {static_cast<uint32_t>(hash), length, mtime};
    }
    return out;
}

// The ticks are those of the file system library's clock. They are compared only with values from
// this same function, not with the nanoseconds in StampOf.
int64_t ModificationTime(const fs::path& p, std::error_code& ec) {
    auto t = fs::last_write_time(p, ec);
    return ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}
}  // namespace

// Checks the listed files and returns an empty string when they all pass, otherwise the first
// problem and how many more there are. The stamp file spares later starts from reading unchanged
// files again; an empty stamp path turns that off.
std::string ResourceManager::VerifyPackage(const std::string& contentRoot, const std::string& stampPath) {
    std::error_code ec;
    if (contentRoot.empty() || !fs::is_directory(contentRoot, ec))
        return Text::Format("the content tree '{0}' is missing", contentRoot);
    const std::string manifest = (fs::path(contentRoot) / PackageManifestName).string();
    std::string why;
    auto text = AtomicFile::ReadAll(manifest, MaxManifestBytes, &why);
    if (!text) return Text::Format("the package manifest '{0}' can not be read ({1})", manifest, why);
    ResourceList list;
    try {
        list = ResourceListFromJson(*text);
    } catch (const std::exception& e) {
        return Text::Format("the package manifest '{0}' is unreadable: {1}", manifest, e.what());
    }
    // Naming the root in the header makes a stamp taken for another content tree useless here, so
    // its entries are not applied.
    const std::string header = "# " + contentRoot + "\n";
    const auto stamp = ReadStamp(stampPath, header);
    // Collects only files that pass. A damaged or missing one is left out and so gets the full
    // check again next time.
    std::string verified = header;
    bool readAny = false;
    size_t bad = 0;
    std::string first;
    for (const ResourceListEntry& e : list.Resources) {
        std::string problem;
        if (!IsSafeAssetName(e.Name))
            problem = "is not a safe asset name";
        else {
            fs::path path = fs::path(contentRoot) / e.Name;
            auto size = fs::file_size(path, ec);
            int64_t mtime = ec ? 0 : ModificationTime(path, ec);
            auto it = stamp.find(e.Name);
            // Skips reading the bytes only when the manifest's hash and length, the size on disk
            // and the modification time all agree with the stamp. A new hash in the manifest
            // therefore forces a read even if the file looks untouched.
            bool trusted = !ec && it != stamp.end() && it->second.hash == e.HashCode && it->second.length == e.Length &&
                           static_cast<int64_t>(size) == e.Length && it->second.mtime == mtime;
            if (!trusted) readAny = true;
            if (ec || !fs::is_regular_file(path, ec))
                problem = "is missing";
            else if (!trusted && !FileMatchesEntry(path.string(), e))
                problem = "is damaged";
            else if (e.Name.find('\n') == std::string::npos)
                verified += std::to_string(e.HashCode) + ' ' + std::to_string(e.Length) + ' ' + std::to_string(mtime) +
                            ' ' + e.Name + '\n';
        }
        if (problem.empty()) continue;
        if (bad++ == 0) first = Text::Format("'{0}' {1}", e.Name, problem);
    }
    // A stamp that can not be written only costs the next start a full check.
    if (!stampPath.empty() && (readAny || stamp.size() != list.Resources.size()))
        AtomicFile::Write(stampPath, verified);
    if (bad == 0) return {};
    // With three bad files the text names the first and adds that there are 2 more.
    return bad == 1 ? first : Text::Format("{0} (and {1} more files)", first, bad - 1);
}

// Reads the manifest and makes it the set of names that package mode may load. One unsafe name
// rejects the whole manifest. The callback is posted only after success, so it arrives in a later
// frame.
void ResourceManager::InitResources(InitResourcesCompleteCallback callback) {
    std::string path = (fs::path(ContentRoot()) / PackageManifestName).string();
    std::string why;
    auto text = AtomicFile::ReadAll(path, MaxManifestBytes, &why);
    std::map<std::string, ResourceListEntry> entries;
    std::string error;
    if (!text) {
        error = "it can not be read (" + why + ")";
    } else {
        try {
            for (auto& e : ResourceListFromJson(*text).Resources) {
                if (!IsSafeAssetName(e.Name))
                    throw GameFrameworkException(Text::Format("it names the unsafe asset path '{0}'", e.Name));
                // When a name is listed twice, the later entry holds.
                entries[e.Name] = e;
            }
        } catch (const std::exception& ex) {
            error = ex.what();
        }
    }
    if (!error.empty()) {
        // Without a readable manifest nothing can be checked, so nothing is loaded.
        Log::Error("Package manifest '{0}' is invalid: {1}.", path, error);
        // An empty map, not an unset one: ResolvePath and Complete apply the package check only
        // when the map exists, so with the empty map each name fails as not in the package.
        m_Package.emplace();
        return;
    }
    m_Package = std::move(entries);
    Post([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// ---- updatable mode ----

bool ResourceManager::LoadVersionList() {
    auto text = AtomicFile::ReadAll(ReadWriteFile(VersionListName), MaxManifestBytes);
    if (!text) return false;
    try {
        ResourceList list = ResourceListFromJson(*text);
        for (auto& e : list.Resources)
            if (!IsSafeAssetName(e.Name)) return false;
        // Replaced only after the whole file has parsed and its names are checked; on failure the
        // list already in memory stays.
        m_VersionList = std::move(list);
        return true;
    } catch (const std::exception& e) {
        Log::Warning("Local version list is unreadable: {0}", e.what());
        return false;
    }
}

// Reads the stored list again on each call. Only an equal version counts as updated; a stored
// version 7 against a latest of 6 also asks for an update.
CheckVersionListResult ResourceManager::CheckVersionList(int latestInternalResourceVersion) {
    if (!LoadVersionList()) return CheckVersionListResult::NeedUpdate;
    return m_VersionList->InternalResourceVersion == latestInternalResourceVersion ? CheckVersionListResult::Updated
                                                                                   : CheckVersionListResult::NeedUpdate;
}

// Queues the download of the list with the lengths and hashes it must have; signed hash codes are
// taken bit for bit, so -1 means 0xFFFFFFFF. The list is tried once, without retries. The
// callbacks sit in a single member, so a second call before the first is done replaces them.
void ResourceManager::UpdateVersionList(int length, int hashCode, int zipLength, int zipHashCode,
                                        UpdateVersionListCallbacks callbacks) {
    Job job;
    job.kind = Job::Kind::VersionList;
    job.entry.Length = length;
    job.entry.HashCode = static_cast<uint32_t>(hashCode);
    job.entry.ZipLength = zipLength;
    job.entry.ZipHashCode = static_cast<uint32_t>(zipHashCode);
    job.uri = DownloadUri(VersionListName);
    job.path = ReadWriteFile(VersionListName);
    job.retryCount = 0;
    m_VersionListCallbacks = std::move(callbacks);
    if (m_UpdatePrefixUri.empty()) {
        // Posted instead of called directly, so the caller gets a failure in a later frame just
        // like a real download result.
        Post([this, uri = job.uri] {
            if (m_VersionListCallbacks.failure) m_VersionListCallbacks.failure(uri, "Update prefix uri is invalid.");
        });
        return;
    }
    {
        std::lock_guard l(m_Mutex);
        m_Jobs.push_back(std::move(job));
    }
    StartWorker();
}

// Computes the group totals afresh from the version list and the ready flags. A resource in two
// groups counts fully in both. Clearing the map ends the pointers GetResourceGroup gave out
// before.
void ResourceManager::RebuildGroups() {
    m_Groups.clear();
    if (!m_VersionList) return;
    for (auto& e : m_VersionList->Resources) {
        // A name that was not checked yet gets a flag of false here.
        bool ready = m_Ready[e.Name];
        for (auto& g : e.Groups) {
            ResourceGroup& group = m_Groups[g];
            group.m_Name = g;
            ++group.m_TotalCount;
            group.m_TotalLength += e.Length;
            group.m_TotalZipLength += e.ZipLength;
            if (ready) {
                ++group.m_ReadyCount;
                group.m_ReadyLength += e.Length;
            }
        }
    }
}

// Decides for each listed resource whether a matching file exists, first in the read-write
// directory, then in the content root. Each candidate of the right size is read and hashed, so the
// call can take time with large lists. The flags it stores are what UpdateResources goes by.
void ResourceManager::CheckResources(CheckResourcesCompleteCallback callback) {
    m_Ready.clear();
    int updateCount = 0;
    int64_t updateLength = 0;
    int64_t updateZipLength = 0;
    if (!m_VersionList && !LoadVersionList()) Log::Error("There is no version list to check resources against.");
    if (m_VersionList) {
        for (auto& e : m_VersionList->Resources) {
            bool ready =
                FileMatches(ReadWriteFile(e.Name), e) || FileMatches((fs::path(ContentRoot()) / e.Name).string(), e);
            m_Ready[e.Name] = ready;
            if (!ready) {
                ++updateCount;
                updateLength += e.Length;
                updateZipLength += e.ZipLength;
            }
        }
    }
    RebuildGroups();
    Post([callback = std::move(callback), updateCount, updateLength, updateZipLength] {
        // The first two values are always 0; the other three give the number of resources to fetch
        // and their plain and zip lengths.
        if (callback) callback(0, 0, updateCount, updateLength, updateZipLength);
    });
}

const ResourceGroup* ResourceManager::GetResourceGroup(const std::string& name) const {
    auto it = m_Groups.find(name);
    return it == m_Groups.end() ? nullptr : &it->second;
}

// Queues downloads for the resources of one group that are not ready, and throws while another
// update is open. An unknown group is reported by a posted callback with a null group.
void ResourceManager::UpdateResources(const std::string& groupName, UpdateResourcesCompleteCallback callback) {
    if (m_Updating) throw GameFrameworkException("There is already a resource group being updated.");
    const ResourceGroup* group = GetResourceGroup(groupName);
    if (!group || !m_VersionList) {
        Log::Error("Can not find resource group '{0}'.", groupName);
        Post([callback = std::move(callback)] {
            if (callback) callback(nullptr, false);
        });
        return;
    }
    std::vector<Job> jobs;
    for (auto& e : m_VersionList->Resources) {
        if (m_Ready[e.Name] || std::find(e.Groups.begin(), e.Groups.end(), groupName) == e.Groups.end()) continue;
        jobs.push_back(Job{Job::Kind::Resource, e, DownloadUri(e.Name), ReadWriteFile(e.Name), 0});
    }
    m_UpdatingGroup = groupName;
    m_UpdateCallback = std::move(callback);
    m_UpdateFailed = false;
    // One is taken off for each resource that succeeds or uses up its retries; at 0 the update is
    // complete.
    m_UpdateRemaining = static_cast<int>(jobs.size());
    m_Updating = true;
    if (jobs.empty() || m_UpdatePrefixUri.empty()) {
        if (!jobs.empty()) Log::Error("Update prefix uri is invalid.");
        // Nothing to fetch counts as success; jobs without an update prefix count as failure. The
        // update stays open until the posted call runs.
        bool ok = jobs.empty();
        Post([this, ok] {
            m_Updating = false;
            if (m_UpdateCallback) m_UpdateCallback(GetResourceGroup(m_UpdatingGroup), ok);
        });
        return;
    }
    {
        std::lock_guard l(m_Mutex);
        for (auto& j : jobs) m_Jobs.push_back(std::move(j));
    }
    StartWorker();
}

// Starts the thread on first use and keeps it for later jobs. Callers queue their jobs before
// this, so the worker finds them when it first looks.
void ResourceManager::StartWorker() {
    std::lock_guard l(m_Mutex);
    if (!m_Worker.joinable()) {
        m_Stop = false;
        m_Worker = std::thread([this] { WorkerLoop(); });
    }
    m_Wake.notify_one();
}

ResourceManager::Report ResourceManager::MakeReport(Report::Kind kind, const Job& job, int currentLength,
                                                    int retryCount) {
    Report r;
    r.kind = kind;
    r.job = job;
    r.currentLength = currentLength;
    r.retryCount = retryCount;
    return r;
}

// The only way results leave the worker: callbacks and events are left to HandleReports, which
// Update calls.
void ResourceManager::Send(Report r) {
    std::lock_guard l(m_Mutex);
    m_Reports.push_back(std::move(r));
}

void ResourceManager::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock l(m_Mutex);
            // The condition is checked under the mutex before sleeping, so a job queued before the
            // wait begins is not missed. The lock ends with this block, which lets new jobs come
            // in during a download.
            m_Wake.wait(l, [this] { return m_Stop || !m_Jobs.empty(); });
            if (m_Stop) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        RunJob(job);
        if (m_Stop) return;
    }
}

// Downloads one job and reports each attempt. The retry count comes on top of the first try: with
// 3, attempts 0 to 3 run, four in all. The version list gets one attempt and one final report.
void ResourceManager::RunJob(Job& job) {
    HttpRequest request;
    request.uri = job.uri;
    request.timeoutSeconds = m_DownloadTimeout;
    request.cancel = &m_Stop;
    // A download never grows past what the list says it is.
    request.maxBytes = job.entry.ZipLength;
    const bool isList = job.kind == Job::Kind::VersionList;
    int total = isList ? 0 : m_UpdateRetryCount;
    for (int attempt = 0;; ++attempt) {
        if (m_Stop) return;
        // Starts at -1 so that even a first progress of 0 bytes is reported; after that only
        // changed values are.
        int lastReported = -1;
        if (!isList) {
            Send(MakeReport(Report::Kind::Start, job, 0, attempt));
            // Set anew for each attempt, because it refers to variables that live for one round of
            // the loop.
            request.onProgress = [&](int64_t received) {
                int n = static_cast<int>(received);
                if (n != lastReported) {
                    lastReported = n;
                    Send(MakeReport(Report::Kind::Changed, job, n, attempt));
                }
            };
        }
        HttpResponse response = HttpSend(request);
        std::string error = response.errorMessage;
        if (response.ok) {
            const std::string& b = response.body;
            // Lists and resources are served as they are, so both pairs must match the bytes.
            bool zipMatches =
                static_cast<int64_t>(b.size()) == job.entry.ZipLength && Crc32(b) == job.entry.ZipHashCode;
            bool plainMatches = static_cast<int64_t>(b.size()) == job.entry.Length && Crc32(b) == job.entry.HashCode;
            if (!zipMatches || !plainMatches) {
                error = Text::Format("Downloaded {0} bytes do not match the expected length and hash code.", b.size());
            } else if (isList) {
                Report r = MakeReport(Report::Kind::VersionListDone, job);
                r.bytes = b;
                r.ok = true;
                Send(std::move(r));
                return;
            } else {
                fs::path target(job.path);
                // The file is written before success is reported, so a resource marked ready is
                // already on disk. A failed write counts as a failed attempt and is retried.
                if (!AtomicFile::EnsureDirectory(target.parent_path().string()) || !AtomicFile::Write(job.path, b)) {
                    error = Text::Format("Can not write '{0}'.", job.path);
                } else {
                    Send(MakeReport(Report::Kind::Success, job, static_cast<int>(b.size()), attempt));
                    return;
                }
            }
        }
        if (isList) {
            Report r = MakeReport(Report::Kind::VersionListDone, job);
            r.errorMessage = error;
            Send(std::move(r));
            return;
        }
        Report r = MakeReport(Report::Kind::Failure, job, 0, attempt);
        r.errorMessage = error;
        Send(std::move(r));
        // Each failed attempt has been reported by now; HandleReports recognises the last by its
        // number.
        if (attempt >= total) return;
    }
}

// Takes the whole batch out under the lock and handles it without, so the worker can go on
// reporting while events and callbacks run.
void ResourceManager::HandleReports() {
    std::vector<Report> reports;
    {
        std::lock_guard l(m_Mutex);
        reports.swap(m_Reports);
    }
    if (reports.empty()) return;
    EventManager* events = GameFrameworkEntry::GetModule<EventManager>();
    for (auto& r : reports) {
        const ResourceListEntry& e = r.job.entry;
        switch (r.kind) {
            case Report::Kind::VersionListDone: {
                std::string error = r.errorMessage;
                if (r.ok) {
                    try {
                        // The hash matched, but the list must also parse, hold only safe names and
                        // be written to disk before it replaces the one in memory. If a step
                        // throws, the old list stays and the failure callback gets the message.
                        ResourceList list = ResourceListFromJson(r.bytes);
                        for (auto& entry : list.Resources)
                            if (!IsSafeAssetName(entry.Name))
                                throw GameFrameworkException(
                                    Text::Format("The version list names the unsafe asset path '{0}'.", entry.Name));
                        if (!AtomicFile::EnsureDirectory(ReadWritePath()) || !AtomicFile::Write(r.job.path, r.bytes))
                            throw GameFrameworkException(Text::Format("Can not write '{0}'.", r.job.path));
                        m_VersionList = std::move(list);
                    } catch (const std::exception& ex) {
                        error = ex.what();
                    }
                }
                if (error.empty()) {
                    if (m_VersionListCallbacks.success) m_VersionListCallbacks.success(r.job.path, r.job.uri);
                } else if (m_VersionListCallbacks.failure) {
                    m_VersionListCallbacks.failure(r.job.uri, error);
                }
                break;
            }
            case Report::Kind::Start:
                events->Fire(this, ResourceUpdateStartEventArgs::Create(e.Name, r.job.path, r.job.uri, 0,
                                                                        static_cast<int>(e.ZipLength), r.retryCount));
                break;
            case Report::Kind::Changed:
                events->Fire(this, ResourceUpdateChangedEventArgs::Create(
                                       e.Name, r.job.path, r.job.uri, r.currentLength, static_cast<int>(e.ZipLength)));
                break;
            case Report::Kind::Success:
                m_Ready[e.Name] = true;
                events->Fire(this, ResourceUpdateSuccessEventArgs::Create(e.Name, r.job.path, r.job.uri,
                                                                          static_cast<int>(e.Length),
                                                                          static_cast<int>(e.ZipLength)));
                --m_UpdateRemaining;
                break;
            case Report::Kind::Failure:
                events->Fire(this, ResourceUpdateFailureEventArgs::Create(e.Name, r.job.uri, r.retryCount,
                                                                          m_UpdateRetryCount, r.errorMessage));
                // Earlier failures only raise the event. With a retry count of 3, attempts 0 to 2
                // leave the remaining count alone and attempt 3 closes the resource as failed.
                if (r.retryCount >= m_UpdateRetryCount) {
                    m_UpdateFailed = true;
                    --m_UpdateRemaining;
                }
                break;
        }
    }
    // The groups are rebuilt first, so the callback sees the new ready counts. The update stays
    // open until the posted call runs, and the large number set below keeps reports arriving in
    // between from posting a second completion.
    if (m_Updating && m_UpdateRemaining <= 0) {
        RebuildGroups();
        bool ok = !m_UpdateFailed;
        // A frame later, so the update events are delivered before the completion.
        Post([this, ok] {
            m_Updating = false;
            if (m_UpdateCallback) m_UpdateCallback(GetResourceGroup(m_UpdatingGroup), ok);
        });
        m_UpdateRemaining = 1 << 30;  // completion posted once
    }
}

// The stop flag is set under the mutex so that a waiting worker cannot miss it, and it is also the
// cancel flag of a running request. The thread is joined before the remaining queues are cleared.
// Queued loads and posted calls are dropped without their callbacks. The destructor calls this
// too, and a repeated call finds nothing to join.
void ResourceManager::Shutdown() {
    {
        std::lock_guard l(m_Mutex);
        m_Stop = true;
        m_Jobs.clear();
        m_Reports.clear();
    }
    m_Wake.notify_all();
    if (m_Worker.joinable()) m_Worker.join();
    m_Queue.clear();
    m_KeptAssets.clear();
    m_Posted.clear();
    m_Updating = false;
}

// ---- component front ----

ResourceManager* ResourceComponent::Manager() {
    return GameFrameworkEntry::GetModule<ResourceManager>();
}
GameFramework::ResourceMode ResourceComponent::ResourceMode() const {
    return Manager()->Mode();
}
void ResourceComponent::SetResourceMode(GameFramework::ResourceMode m) {
    Manager()->SetMode(m);
}
const std::string& ResourceComponent::CurrentVariant() const {
    return Manager()->CurrentVariant();
}
void ResourceComponent::SetCurrentVariant(const std::string& v) {
    Manager()->SetCurrentVariant(v);
}
void ResourceComponent::LoadAsset(const std::string& n, int p, LoadAssetCallbacks cb, void* ud) {
    Manager()->LoadAsset(n, p, std::move(cb), ud);
}
bool ResourceComponent::HasAsset(const std::string& n) const {
    return Manager()->HasAsset(n);
}
int ResourceComponent::LoadingAssetCount() const {
    return Manager()->LoadingAssetCount();
}
void ResourceComponent::UnloadAsset(const AssetPtr& asset) {
    Manager()->UnloadAsset(asset);
}
void ResourceComponent::InitResources(InitResourcesCompleteCallback cb) {
    Manager()->InitResources(std::move(cb));
}
const std::string& ResourceComponent::UpdatePrefixUri() const {
    return Manager()->UpdatePrefixUri();
}
void ResourceComponent::SetUpdatePrefixUri(const std::string& uri) {
    Manager()->SetUpdatePrefixUri(uri);
}
std::string ResourceComponent::ReadWritePath() const {
    return Manager()->ReadWritePath();
}
void ResourceComponent::SetReadWritePath(const std::string& p) {
    Manager()->SetReadWritePath(p);
}
int ResourceComponent::UpdateRetryCount() const {
    return Manager()->UpdateRetryCount();
}
void ResourceComponent::SetUpdateRetryCount(int n) {
    Manager()->SetUpdateRetryCount(n);
}
CheckVersionListResult ResourceComponent::CheckVersionList(int v) {
    return Manager()->CheckVersionList(v);
}
void ResourceComponent::UpdateVersionList(int a, int b, int c, int d, UpdateVersionListCallbacks cb) {
    Manager()->UpdateVersionList(a, b, c, d, std::move(cb));
}
void ResourceComponent::CheckResources(CheckResourcesCompleteCallback cb) {
    Manager()->CheckResources(std::move(cb));
}
const ResourceGroup* ResourceComponent::GetResourceGroup(const std::string& n) const {
    return Manager()->GetResourceGroup(n);
}
void ResourceComponent::UpdateResources(const std::string& n, UpdateResourcesCompleteCallback cb) {
    Manager()->UpdateResources(n, std::move(cb));
}
bool ResourceComponent::UpdatingResources() const {
    return Manager()->UpdatingResources();
}

}  // namespace GameFramework
