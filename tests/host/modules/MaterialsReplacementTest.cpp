// An import of project materials replaces each of the project's files whole, never writes over it:
// a disk that fills or a process killed during the import leaves every material either as it was or
// as the package has it, and the failure is the module's. Both roads are taken: a folder item is
// copied into place, a packed item ("ResFile.pck" of a version-2 package) is unpacked and moved.
#include "ModuleSupport.h"

#include "host/HostState.h"

#include "tests/support/SmallFileSystem.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr char kMaterials[] = "项目资料";
constexpr char kNotice[] = "审计通知书.txt";
constexpr std::int32_t kImportFailed = -1;

std::map<std::string, std::string> Materials() {
    return modtest::FilesBelow(host::ProjectMaterialsFolder(host::SampleProjectId));
}

// The materials of a version-2 package: the item folder packed as "ResFile.pck" beside it.
std::string PackedItem(const std::string& itemFolder) {
    const std::string packed = rtl::ExcludeTrailingPathDelimiter(itemFolder) + ".pck/ResFile.pck";
    fs::create_directories(rtl::ExtractFileDir(packed));
    sharemem::CountedText out;
    EXPECT_EQ(::CompressFile(out.Var(), itemFolder.c_str(), packed.c_str()), 1) << out.Str();
    return packed;
}

// An installation on a file system of its own that the test fills up, and an item folder beside it.
class MaterialsOnAFullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = std::string(TARNWICK_BINARY_DIR) + "/materials_replacement_test/" +
                                 program_invocation_short_name + "/";
        m_disk.emplace(root + "small_fs", 32 << 20);
        if (!m_disk->Mounted())
            GTEST_SKIP() << m_disk->Reason();
        host::CreateSampleInstallation(m_disk->Path() + "inst");
        ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
        m_item = root + "item/";
        fs::remove_all(root + "item");
        fs::remove_all(root + "item.pck");
        fs::create_directories(m_item);
        rtl::WriteFileBytes(m_item + kNotice, tests::IncompressibleBytes(kNewNoticeSize));
        m_packed = PackedItem(m_item);
    }
    void TearDown() override {
        host::CloseInstallation();
        m_disk.reset();
        fs::remove_all(rtl::ExcludeTrailingPathDelimiter(m_item));
        fs::remove_all(rtl::ExtractFileDir(m_packed));
    }

    static constexpr std::size_t kNewNoticeSize = 2 << 20;
    std::optional<tests::SmallFileSystem> m_disk;
    std::string m_item;
    std::string m_packed;
};

TEST_F(MaterialsOnAFullDiskTest, TheProjectsMaterialStaysWholeAndTheModuleFails) {
    const std::map<std::string, std::string> before = Materials();
    ASSERT_EQ(before.count(kNotice), 1u);
    std::map<std::string, std::string> after = before;
    after[kNotice] = rtl::ReadFileBytes(m_item + kNotice);
    struct Case {
        const char* road;
        bool packed;
        std::size_t free;
        // Expected:
        std::int32_t result;
        bool replaced;
    };
    const Case cases[] = {
        {"copied", false, std::size_t(1) << 20, kImportFailed, false},
        {"copied", false, 0, kImportFailed, false},
        {"unpacked and moved", true, 0, kImportFailed, false},
        // Room to unpack the material, none for another copy of it: the unpacked file is moved into
        // place, so it takes no room more.
        {"unpacked and moved", true, kNewNoticeSize + (256 << 10), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.road) + ", " + std::to_string(c.free) + " bytes free");
        ASSERT_TRUE(m_disk->LeaveFree(c.free));
        EXPECT_EQ(modtest::ImportModule(kMaterials, c.packed ? m_packed : m_item), c.result);
        EXPECT_EQ(Materials(), c.replaced ? after : before)
            << "no material is cut short, and no temporary stays beside it";
        EXPECT_TRUE(fs::is_empty(rtl::ToNativePath(host::TempFolder("XMGL"))))
            << "nothing unpacked stays, not even the folder it was to be unpacked into";
        fs::remove(m_disk->Path() + "filler");
    }
    EXPECT_EQ(modtest::ImportModule(kMaterials, m_item), 1);
    EXPECT_EQ(Materials(), after);
}

class MaterialsKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = std::string(TARNWICK_BINARY_DIR) + "/materials_replacement_test/" +
                 program_invocation_short_name + "/" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        fs::remove_all(m_root);
        host::CreateSampleInstallation(m_root + "inst");
    }
    void TearDown() override {
        host::CloseInstallation();
        fs::remove_all(m_root);
    }

    std::string m_root;
};

// A process of its own that imports the item into the installation's project and ends with 2 when
// that succeeded, 3 when it failed; the installation must be closed here first.
pid_t ImportInAChild(const std::string& installation, const std::string& item) {
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    try {
        host::OpenInstallation(installation);
        host::OpenProject(host::SampleProjectId);
        ::_exit(modtest::ImportModule(kMaterials, item) == 1 ? 2 : 3);
    } catch (...) {
        ::_exit(3);
    }
}

// Whether bytes stand in the project's materials folder, under the material's own name or another.
bool Written(const std::string& bytes) {
    for (const auto& entry :
         fs::directory_iterator(rtl::ToNativePath(host::ProjectMaterialsFolder(host::SampleProjectId))))
        if (entry.is_regular_file() && rtl::ReadFileBytes(entry.path().string()) == bytes)
            return true;
    return false;
}

// The host's process is killed while it writes a material (its bytes come through a pipe that the
// test holds open); the material that was there is whole, and what the import left goes at the next
// start.
TEST_F(MaterialsKillTest, AProcessKilledWhileItWritesAMaterialLeavesTheOldOneWhole) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    const std::map<std::string, std::string> before = Materials();
    const std::string item = m_root + "item/";
    fs::create_directories(item);
    ASSERT_EQ(::mkfifo((item + kNotice).c_str(), 0600), 0);
    host::CloseInstallation();

    const pid_t child = ImportInAChild(m_root + "inst", item);
    ASSERT_NE(child, -1);
    const int pipe = ::open((item + kNotice).c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(pipe, 0);
    const std::string half = "新的通知书，前一半";
    ASSERT_EQ(::write(pipe, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    host::OpenInstallation(m_root + "inst");
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    // Until the half stands on the disk, as the material or beside it: only then is the kill inside
    // the material's write. The bound only keeps a broken import from hanging the test.
    for (int i = 0; i < 20000 && !Written(half); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    host::CloseInstallation();
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipe);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "2: the import ended; 3: it failed";

    host::OpenInstallation(m_root + "inst");
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    EXPECT_EQ(Materials(), before) << "the old material whole, and the temporary swept at the start";
}

// The same for a material unpacked from a packed item and moved into place: the process is killed
// the moment the material on the disk is no longer the old file, which would be in the middle of a
// write over it. The material is whole then, as it was or as the package has it.
TEST_F(MaterialsKillTest, AProcessKilledWhileItPutsAnUnpackedMaterialInPlaceLeavesItWhole) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    std::map<std::string, std::string> before = Materials(), after = before;
    const std::string item = m_root + "item/";
    fs::create_directories(item);
    // Large enough that writing it takes far longer than noticing that it is being written.
    after[kNotice] = tests::IncompressibleBytes(32 << 20);
    rtl::WriteFileBytes(item + kNotice, after[kNotice]);
    const std::string packed = PackedItem(item);
    const std::string material =
        rtl::ToNativePath(host::ProjectMaterialsFolder(host::SampleProjectId) + kNotice);
    struct stat old {};
    ASSERT_EQ(::stat(material.c_str(), &old), 0);
    host::CloseInstallation();

    const pid_t child = ImportInAChild(m_root + "inst", packed);
    ASSERT_NE(child, -1);
    const auto changed = [&] {
        struct stat now {};
        return ::stat(material.c_str(), &now) != 0 || now.st_ino != old.st_ino ||
               now.st_size != old.st_size || now.st_mtim.tv_sec != old.st_mtim.tv_sec ||
               now.st_mtim.tv_nsec != old.st_mtim.tv_nsec;
    };
    // The bound only keeps a broken import from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool ended = false;
    while (!ended && !changed() && std::chrono::steady_clock::now() < deadline)
        ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended) {
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                (WIFEXITED(status) && WEXITSTATUS(status) == 2))
        << "3: the import failed";

    host::OpenInstallation(m_root + "inst");
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    const std::map<std::string, std::string> now = Materials();
    EXPECT_TRUE(now == before || now == after) << "the material cut short";
    EXPECT_TRUE(modtest::FilesBelow(host::TempFolder("XMGL")).empty()) << "what the import unpacked is swept";
}

using MaterialsPermissionsTest = MaterialsKillTest;

// A private material stays private when an import replaces it, whichever road the new one comes by.
TEST_F(MaterialsPermissionsTest, AReplacedMaterialKeepsItsPermissions) {
    ASSERT_TRUE(host::OpenProject(host::SampleProjectId));
    const std::string item = m_root + "item/";
    fs::create_directories(item);
    rtl::WriteFileBytes(item + kNotice, "新的通知书");
    const std::string material =
        rtl::ToNativePath(host::ProjectMaterialsFolder(host::SampleProjectId) + kNotice);
    for (const std::string& road : {item, PackedItem(item)}) {
        SCOPED_TRACE(road);
        ASSERT_EQ(::chmod(material.c_str(), 0600), 0);
        EXPECT_EQ(modtest::ImportModule(kMaterials, road), 1);
        struct stat replaced {};
        ASSERT_EQ(::stat(material.c_str(), &replaced), 0);
        EXPECT_EQ(replaced.st_mode & 07777, 0600u);
        EXPECT_EQ(rtl::ReadFileBytes(material), "新的通知书");
    }
}

} // namespace
