// The resource module: where assets come from, the queue of asynchronous loads, the package
// manifest (package mode) and the version list, resource groups and downloads (updatable mode).
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Framework/GameFrameworkModule.h"
#include "Framework/Resource/ResourceTypes.h"

namespace GameFramework {

class ResourceManager : public GameFrameworkModule {
public:
    ~ResourceManager() override;
    int Priority() const override { return ModulePriority::Resource; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    ResourceMode Mode() const { return m_Mode; }
    void SetMode(ResourceMode mode) { m_Mode = mode; }
    const std::string& CurrentVariant() const { return m_CurrentVariant; }
    void SetCurrentVariant(std::string v) { m_CurrentVariant = std::move(v); }
    // Gives back an asset a load handed out; the holder of a load result calls it once.
    void UnloadAsset(const AssetPtr& asset);
    // Loads handed out and not given back.
    size_t LoadedAssetCount() const;
    // Checks a content tree against its package manifest (every listed file there, with its
    // length and hash); empty when it is whole, else what is wrong, for the player. With a stamp
    // path, files whose size and modification time match the stamp of their last full check are
    // trusted without reading them; the stamp is rewritten after a check that read any file.
    static std::string VerifyPackage(const std::string& contentRoot, const std::string& stampPath = {});
    // The directory assets are read from (defaults to the device's content root).
    std::string ContentRoot() const;
    void SetContentRoot(std::string root) { m_ContentRoot = std::move(root); }

    // A load of an asset whose earlier load is still held somewhere hands out that same asset while
    // its file is unchanged (same file, size and times, last changed over a second before it was
    // read; a file changed more recently is read again and compared). Any other load reads and
    // checks the bytes.
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, void* userData);
    bool HasAsset(const std::string& assetName) const;
    int LoadingAssetCount() const { return static_cast<int>(m_Queue.size()); }

    // Package mode. Until resources are initialised, assets load as loose files.
    void InitResources(InitResourcesCompleteCallback callback);
    bool ResourcesInitialized() const { return m_Package.has_value(); }

    // Updatable mode.
    const std::string& UpdatePrefixUri() const { return m_UpdatePrefixUri; }
    void SetUpdatePrefixUri(std::string uri) { m_UpdatePrefixUri = std::move(uri); }
    std::string ReadWritePath() const;
    void SetReadWritePath(std::string path) { m_ReadWritePath = std::move(path); }
    int UpdateRetryCount() const { return m_UpdateRetryCount; }
    void SetUpdateRetryCount(int n) { m_UpdateRetryCount = n < 0 ? 0 : n; }
    float DownloadTimeout() const { return m_DownloadTimeout; }
    void SetDownloadTimeout(float s) { m_DownloadTimeout = s; }

    CheckVersionListResult CheckVersionList(int latestInternalResourceVersion);
    void UpdateVersionList(int versionListLength, int versionListHashCode, int versionListZipLength,
                           int versionListZipHashCode, UpdateVersionListCallbacks callbacks);
    void CheckResources(CheckResourcesCompleteCallback callback);
    const ResourceGroup* GetResourceGroup(const std::string& name) const;
    void UpdateResources(const std::string& groupName, UpdateResourcesCompleteCallback callback);
    bool UpdatingResources() const { return m_Updating; }

private:
    struct Task {
        std::string assetName;
        int priority;
        uint64_t serial;
        LoadAssetCallbacks callbacks;
        void* userData;
        int queuedFrame;
    };
    // Work handed to the download thread.
    struct Job {
        enum class Kind { VersionList, Resource } kind = Kind::Resource;
        ResourceListEntry entry;  // the version list: Name empty, lengths and hashes set
        std::string uri;
        std::string path;
        int retryCount = 0;
    };
    // What the download thread reports back to the main thread.
    struct Report {
        enum class Kind { Start, Changed, Success, Failure, VersionListDone } kind = Kind::Start;
        Job job;
        int currentLength = 0;
        int retryCount = 0;
        std::string bytes;
        std::string errorMessage;
        bool ok = false;
    };
    // What identifies the bytes of a file without reading them.
    struct FileStamp {
        uint64_t device = 0, inode = 0;
        int64_t size = -1, modifiedNs = 0, changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // The last asset a load of a name handed out, while anything holds it: the file it was read
    // from, as it was, and the list entry its bytes were checked against. No bytes of its own.
    struct KeptAsset {
        std::weak_ptr<const Asset> asset;
        std::string path;
        FileStamp stamp;
        bool settled = false;  // the stamp alone shows the file unchanged
        bool checked = false;  // against an entry with this length and hash
        int64_t length = 0;
        uint32_t hash = 0;
    };
    void Complete(Task& task);
    static std::optional<FileStamp> StampOf(const std::string& path);
    // The kept asset a load of this name may hand out again, if any.
    AssetPtr KeptFor(const std::string& assetName, const std::string& path, const ResourceListEntry* expected,
                     KeptAsset** entry);
    void Keep(const std::string& assetName, const std::string& path, const ResourceListEntry* expected,
              const std::optional<FileStamp>& stamp, int64_t readStartNs, const AssetPtr& asset);
    // Runs fn on a later frame, from this module's update.
    void Post(std::function<void()> fn);
    void RunPosted();
    void HandleReports();
    void StartWorker();
    void WorkerLoop();
    void RunJob(Job& job);
    void Send(Report r);
    static Report MakeReport(typename Report::Kind kind, const Job& job, int currentLength = 0, int retryCount = 0);
    // Where an asset is read from, and the entry its bytes must match (if any).
    std::string ResolvePath(const std::string& assetName, const ResourceListEntry** expected) const;
    bool FileMatches(const std::string& path, const ResourceListEntry& e) const;
    std::string DownloadUri(const std::string& name) const;
    std::string ReadWriteFile(const std::string& name) const;
    bool LoadVersionList();
    void RebuildGroups();

    ResourceMode m_Mode = ResourceMode::Package;
    std::string m_CurrentVariant;
    std::string m_ContentRoot;
    std::vector<Task> m_Queue;
    std::map<const Asset*, int> m_LoadedAssets;
    std::map<std::string, KeptAsset, std::less<>> m_KeptAssets;
    uint64_t m_NextSerial = 1;

    std::optional<std::map<std::string, ResourceListEntry>> m_Package;
    std::string m_UpdatePrefixUri;
    std::string m_ReadWritePath;
    int m_UpdateRetryCount = 3;
    float m_DownloadTimeout = 60;
    std::optional<ResourceList> m_VersionList;
    std::map<std::string, bool> m_Ready;  // version-list resource -> on the device and matching
    std::map<std::string, ResourceGroup> m_Groups;

    struct PendingCall {
        int frame;
        std::function<void()> fn;
    };
    std::vector<PendingCall> m_Posted;

    bool m_Updating = false;
    std::string m_UpdatingGroup;
    int m_UpdateRemaining = 0;
    bool m_UpdateFailed = false;
    UpdateResourcesCompleteCallback m_UpdateCallback;
    UpdateVersionListCallbacks m_VersionListCallbacks;

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    std::vector<Report> m_Reports;
    std::thread m_Worker;
    std::atomic<bool> m_Stop{false};
};

}  // namespace GameFramework
