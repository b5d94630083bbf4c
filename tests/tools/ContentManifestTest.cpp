// The package manifest tool over a small tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Framework/AtomicFile.h"
#include "Framework/Resource/ResourceTypes.h"

using namespace GameFramework;
namespace fs = std::filesystem;

// Builds a two-file tree, runs the manifest tool on it as a separate process and parses the
// manifest it leaves in the tree's root. The entries are checked for name, order, hash, length and
// group, then the tool is run again to show that its output is stable, and once on a missing
// directory to show that it fails.
TEST(ContentManifestTest, ListsEveryFileWithLengthAndHashAndIsStable) {
    fs::path dir = fs::temp_directory_path() / ("quillo-manifest-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Assets/GameMain/Configs");
    AtomicFile::Write((dir / "Assets/GameMain/Configs/BuildInfo.json").string(), "{}");
    // The explicit length keeps the leading zero byte; as a plain C string this would be empty,
    // and the Length check below expects 3.
    AtomicFile::Write((dir / "Assets/b.bytes").string(), std::string("\0\1\2", 3));
    std::string tool = std::string(QUILLO_BIN_DIR) + "/quillo_contentmanifest " + dir.string();
    ASSERT_EQ(std::system(tool.c_str()), 0);
    std::string first = AtomicFile::ReadAll((dir / PackageManifestName).string()).value_or("");
    ResourceList list = ResourceListFromJson(first);
    ASSERT_EQ(list.Resources.size(), 2u);
    // The expected order matches byte order, where "G" sorts before "b".
    EXPECT_EQ(list.Resources[0].Name, "Assets/GameMain/Configs/BuildInfo.json");
    EXPECT_EQ(list.Resources[0].HashCode, Crc32("{}"));
    EXPECT_EQ(list.Resources[1].Name, "Assets/b.bytes");
    EXPECT_EQ(list.Resources[1].Length, 3);
    EXPECT_EQ(list.Resources[1].Groups, std::vector<std::string>{"0"});
    // A second run over the same tree (now holding the manifest) writes the same text.
    ASSERT_EQ(std::system(tool.c_str()), 0);
    // Would differ if the tool listed its own manifest as a third file.
    EXPECT_EQ(AtomicFile::ReadAll((dir / PackageManifestName).string()).value_or(""), first);
    EXPECT_NE(std::system((std::string(QUILLO_BIN_DIR) + "/quillo_contentmanifest " + (dir / "missing").string() +
                           " 2>/dev/null")
                              .c_str()),
              0);
    fs::remove_all(dir);
}
