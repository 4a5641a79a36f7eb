/*
 * Tests the host's exported C entry points and the host:: controls that drive them, each on a
 * fresh sample installation that SampleInstallationTest sets up. The exports read and write shared
 * host state: the current user, the open project, recorded progress calls, log rows, packages
 * taken into the store and projects created. The host:: functions set that state directly or
 * inspect it afterwards. CountedText carries text into an export through Get() and out of one
 * through Var(). Inject* calls override one entry's answer, make it raise or hide it, until
 * ClearInjections. SmallFileSystem mounts small disks to force out-of-space paths, and those tests
 * skip themselves where mounting is not possible.
 */
#include "host/AppInterface.h"
#include "host/HostControl.h"
#include "tests/support/SampleInstallationTest.h"
#include "tests/support/SmallFileSystem.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/xml/XMLDocument.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

using sharemem::CountedText;

namespace {

// Fixture folders for these tests live under the build-defined TARNWICK_FIXTURES path.
const std::string kFixtures = std::string(TARNWICK_FIXTURES) + "/host/";

class HostTest : public SampleInstallationTest {
protected:
    // Passes the name the base fixture uses for this suite's installation.
    HostTest() : SampleInstallationTest("host_test") {}
};

// The program folder is reported with a trailing slash, and each listed path must exist;
// FileGetAttr returns -1 for a missing one.
TEST_F(HostTest, SampleInstallationIsAProgramFolder) {
    EXPECT_EQ(rtl::ProgramFolder(), m_folder + "/");
    for (const char* path :
         {"base.db", "~Vek~Temp", "PackageStore", "Temp/XMGL", "Projects/XM2026001/Project.db"})
        EXPECT_EQ(rtl::FileGetAttr(m_folder + "/" + path) != -1, true) << path;
    // Creating an installation over an existing one throws rather than overwriting it.
    EXPECT_THROW(host::CreateSampleInstallation(m_folder), rtl::Exception);
    EXPECT_EQ(host::CurrentUser(), tarnwick::AdministratorUserId);
    // User ids are 18 characters long, as the administrator id shows.
    EXPECT_EQ(std::string(tarnwick::AdministratorUserId).size(), 18u);
}

// The current user starts as the administrator, and SetCurrentUser changes what both VekGetCurUUID
// and GetCurUUID return.
TEST_F(HostTest, UserAndProjectSession) {
    CountedText id;
    VekGetCurUUID(id.Var());
    EXPECT_EQ(id.Str(), tarnwick::AdministratorUserId);
    host::SetCurrentUser(host::SampleMemberId);
    GetCurUUID(id.Var());
    EXPECT_EQ(id.Str(), host::SampleMemberId);
    // An unknown user id is refused with an exception, not silently accepted.
    EXPECT_THROW(host::SetCurrentUser("nobody"), rtl::Exception);

    // Pre-filled with "stale" to prove the call clears the text when no project is open.
    CountedText serial("stale");
    VekGetCurPrjSerial(serial.Var());
    EXPECT_TRUE(serial.Empty());
    EXPECT_TRUE(VekProjectExist(CountedText(host::SampleProjectId).Get()));
    EXPECT_FALSE(VekProjectExist(CountedText("XM-none").Get()));
    // VekOpenProject answers 0 for an unknown id and 1 for a known one, and ProjectsOpened records
    // both attempts, failed ones included.
    EXPECT_EQ(VekOpenProject(CountedText("XM-none").Get(), 1), 0);
    EXPECT_EQ(VekOpenProject(CountedText(host::SampleProjectId).Get(), 1), 1);
    GetCurPrjSerial(serial.Var());
    EXPECT_EQ(serial.Str(), host::SampleProjectId);
    EXPECT_EQ(host::ProjectsOpened(), (std::vector<std::string>{"XM-none", host::SampleProjectId}));

    host::SetWorkingStyle(1);
    EXPECT_EQ(VekGetWorkingStyle(), 1);
}

// VekLoadPrj copies the sample project's stored fields into the record.
TEST_F(HostTest, LoadPrjFillsTheRecord) {
    tarnwick::TVekPrjInfo rec;
    VekLoadPrj(&rec, CountedText(host::SampleProjectId).Get());
    EXPECT_EQ(rec.PrjID.Str(), host::SampleProjectId);
    EXPECT_EQ(rec.PrjName.Str(), "2026年度财务收支审计");
    EXPECT_EQ(rec.PlanExecStartDate, 46023);
    // The fraction in the end date is kept, so dates are not rounded to whole numbers on the way
    // through.
    EXPECT_EQ(rec.PlanExecEndDate, 46053.5);
    EXPECT_EQ(rec.ValidWorkDays, 22);
    EXPECT_EQ(rec.PrjPersonsQuantity, 3);
    EXPECT_EQ(rec.IsLeaderGive, 1);
    EXPECT_EQ(rec.IsGranted, 0);
    EXPECT_EQ(rec.STATTARGEID.Str(), "ST01");
    EXPECT_EQ(rec.ReMark.Str(), "");
    EXPECT_EQ(rec.HostAuditedCorpName.Str(), rec.AuditedCorpName.Str());

    // An unknown id leaves the record as it was, and a null record throws.
    tarnwick::TVekPrjInfo untouched;
    VekLoadPrj(&untouched, CountedText("XM-none").Get());
    EXPECT_TRUE(untouched.PrjID.Empty());
    EXPECT_THROW(VekLoadPrj(nullptr, nullptr), rtl::Exception);
}

// GetUserListByPrj empties its text when no project is open; with one open, it names an XML file
// holding a Schema node and a data node with one child per person.
TEST_F(HostTest, PersonsOfTheOpenProject) {
    CountedText file("old");
    GetUserListByPrj(file.Var());
    EXPECT_TRUE(file.Empty()) << "no project open";

    host::OpenProject(host::SampleProjectId);
    GetUserListByPrj(file.Var());
    ASSERT_TRUE(rtl::FileExists(file.Str()));
    xml::TXMLDocument doc;
    doc.LoadFromFile(file.Str());
    xml::TXMLNode data = doc.DocumentElement().ChildNodes().FindNode("data");
    ASSERT_FALSE(data.IsNull());
    ASSERT_EQ(data.ChildNodes().Count(), 3);
    EXPECT_EQ(data.ChildNodes()[0].Attributes("PerUUID").value_or(""), host::SampleMemberId);
    EXPECT_FALSE(doc.DocumentElement().ChildNodes().FindNode("Schema").IsNull());

    CountedText info;
    GetUserInfo(info.Var(), host::SampleMemberId);
    // GetUserInfo joins the person's fields with "@&@", with an empty field between the last two
    // here; an unknown id gives an empty text.
    EXPECT_EQ(info.Str(), "张明@&@男@&@38@&@审计师@&@组长@&@@&@zhangming");
    GetUserInfo(info.Var(), "unknown");
    EXPECT_TRUE(info.Empty());
}

// Each call is recorded in order: Begin, the text change, Hide and End, four in all. A Begin stays
// open through Hide until End closes it.
TEST_F(HostTest, ProgressAccounting) {
    EXPECT_TRUE(host::EveryProcessEnded());
    BeginProcess(nullptr, 0, "正在准备数据．．．");
    ChangeTransInfo("第二步");
    HideProcess();
    EXPECT_FALSE(host::EveryProcessEnded());
    EndProcess();
    EXPECT_TRUE(host::EveryProcessEnded());
    auto calls = host::ProcessCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].Kind, host::ProcessCallKind::Begin);
    EXPECT_EQ(calls[0].Text, "正在准备数据．．．");
    EXPECT_EQ(calls[1].Text, "第二步");
    EXPECT_EQ(calls[3].Kind, host::ProcessCallKind::End);

    // An End with no open Begin is recorded as unmatched, and EveryProcessEnded turns false
    // because of it.
    EndProcess();
    EXPECT_FALSE(host::EveryProcessEnded()) << "an end without a begin";
    EXPECT_FALSE(host::ProcessCalls().back().Matched);
}

// Each VekLogWrite becomes one row in call order, keeping message, level, user, program and kind
// as given.
TEST_F(HostTest, LogRows) {
    VekLogWrite("获取电子数据编码失败！", 2, host::SampleProjectId, "GetSelAccBookID", "TARNWICK", 4);
    VekLogWrite("it's logged", 1, host::SampleMemberId, "ImportXMLInfo", "Tarnwick", 4);
    auto rows = host::LogRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Message, "获取电子数据编码失败！");
    EXPECT_EQ(rows[0].Level, 2);
    EXPECT_EQ(rows[0].User, host::SampleProjectId);
    EXPECT_EQ(rows[0].Program, "TARNWICK");
    EXPECT_EQ(rows[0].Kind, 4);
    EXPECT_EQ(rows[1].Message, "it's logged");
    // The time stamp is stored as a fixed 19-character text.
    EXPECT_EQ(rows[1].Time.size(), 19u);
}

// Lookups go by module name, entry name and version. An entry the module does not expose, an
// unknown entry, null names, version 7 and an absent module all give null.
TEST_F(HostTest, AppInterfaceLookup) {
    EXPECT_EQ(VekGetAppInterface("XMGL", "ReferenceDataPackage", 1),
              reinterpret_cast<void*>(&ReferenceDataPackage));
    EXPECT_EQ(VekGetAppInterface("XMGL", "ReferenceDataPackageEx", 1),
              reinterpret_cast<void*>(&ReferenceDataPackageEx));
    EXPECT_EQ(VekGetAppInterface("XMGL", "VekCreatePrj", 1), reinterpret_cast<void*>(&VekCreatePrj));
    EXPECT_EQ(VekGetAppInterface("SJFX", "GetSelAccBookID", 1), reinterpret_cast<void*>(&GetSelAccBookID));
    EXPECT_EQ(VekGetAppInterface("SJFX", "VekCreatePrj", 1), nullptr);
    EXPECT_EQ(VekGetAppInterface("XMGL", "Nothing", 1), nullptr);
    EXPECT_EQ(VekGetAppInterface(nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(VekGetAppInterface("XMGL", "VekCreatePrj", 7), nullptr);
    // With HOST_LIBRARY and version 0, the lookup resolves the same address the process's dynamic
    // linker finds.
    EXPECT_EQ(VekGetAppInterface(HOST_LIBRARY, "VekLogWrite", 0), dlsym(RTLD_DEFAULT, "VekLogWrite"));
    EXPECT_EQ(VekGetAppInterface(HOST_LIBRARY, "NoSuchEntry", 0), nullptr);
    EXPECT_EQ(VekGetAppInterface("Modules\\Missing.dll", "VekPackage_View", 0), nullptr);
    // InjectAbsent hides an entry from lookup even though it exists.
    host::InjectAbsent("VekCreatePrj");
    EXPECT_EQ(VekGetAppInterface("XMGL", "VekCreatePrj", 1), nullptr);

    // The looked-up pointer is called directly; it yields an empty text until an account book has
    // been selected.
    auto getBook =
        reinterpret_cast<tarnwick::TGetSelAccBookID>(VekGetAppInterface("SJFX", "GetSelAccBookID", 1));
    CountedText book("x");
    getBook(book.Var());
    EXPECT_TRUE(book.Empty());
    host::SetSelectedAccountBook("ZT-0001");
    getBook(book.Var());
    EXPECT_EQ(book.Str(), "ZT-0001");
}

// The store takes each package handed over, the file itself: no copy of it stays where it was.
TEST_F(HostTest, PackageStore) {
    // The same path is handed over twice; each time the file is removed, and each lands under its
    // own StoredAs.
    std::string package = m_folder + "/出口.Package";
    auto take = reinterpret_cast<tarnwick::TReferenceDataPackage>(
        VekGetAppInterface("XMGL", "ReferenceDataPackage", 1));
    for (int i = 0; i < 2; ++i) {
        rtl::WriteFileBytes(package, "package bytes");
        EXPECT_EQ(take(CountedText(package).Get(), 0), 1);
        EXPECT_FALSE(rtl::FileExists(package));
    }
    // A missing file answers 0 and adds nothing, which is why three packages are taken, not four.
    EXPECT_EQ(take(CountedText(m_folder + "/missing.Package").Get(), 0), 0);
    rtl::WriteFileBytes(package, "package bytes");
    // The extended hand-over also records its type name and memo and marks the entry Extended.
    EXPECT_EQ(ReferenceDataPackageEx(CountedText(package).Get(), CountedText("XMGL_PACKAGE_GDB").Get(),
                                     CountedText("归档").Get()),
              1);
    EXPECT_FALSE(rtl::FileExists(package));
    auto taken = host::PackagesTaken();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_NE(taken[0].StoredAs, taken[1].StoredAs);
    for (const auto& t : taken)
        EXPECT_EQ(rtl::ReadFileBytes(t.StoredAs), "package bytes");
    EXPECT_TRUE(taken[2].Extended);
    EXPECT_EQ(taken[2].TypeName, "XMGL_PACKAGE_GDB");
    EXPECT_EQ(taken[2].Memo, "归档");
}

// The package store is put on a 64 KiB disk: the small package fits, while the 256 KiB one throws
// EInOutError.
TEST_F(HostTest, APackageThatDoesNotFitLeavesNoPartOfItInTheStore) {
    tests::SmallFileSystem disk(rtl::ToNativePath(rtl::ExcludeTrailingPathDelimiter(host::PackageStoreFolder())),
                                64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string small = m_folder + "/小包.Package";
    const std::string large = m_folder + "/满盘.Package";
    rtl::WriteFileBytes(small, "package bytes");
    rtl::WriteFileBytes(large, tests::IncompressibleBytes(256 * 1024));
    EXPECT_EQ(ReferenceDataPackage(CountedText(small).Get(), 0), 1);
    EXPECT_THROW(ReferenceDataPackage(CountedText(large).Get(), 0), rtl::EInOutError);

    // Only the small package appears in the store, so the failed copy left no partial file behind.
    std::vector<std::string> stored;
    for (const auto& entry : std::filesystem::directory_iterator(disk.Path()))
        stored.push_back(entry.path().filename().string());
    EXPECT_EQ(stored, std::vector<std::string>{"小包.Package"});
    // The store lies on another disk: the package taken is copied and its source removed; the one
    // not taken stays where it was.
    EXPECT_FALSE(rtl::FileExists(small));
    EXPECT_EQ(rtl::ReadFileBytes(large).size(), 256u * 1024);
    ASSERT_EQ(host::PackagesTaken().size(), 1u);
    EXPECT_EQ(rtl::ReadFileBytes(host::PackagesTaken().front().StoredAs), "package bytes");
}

// The store is on the package's disk, so the package is moved in without a byte of room, but the disk
// has none left for the record of it: the hand-over fails, and the package is where it was handed
// over from, not in the store without a record (where nobody would ever remove it).
TEST_F(HostTest, APackageTheStoreCannotRecordGoesBackWhereItCameFrom) {
    // The installation is created on this 64 MiB disk so the package and the store share it.
    tests::SmallFileSystem disk(m_folder + "_disk", 64 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    host::CreateSampleInstallation(disk.Path() + "inst");
    // The package starts in the host's XMGL temp folder, the usual place packages are handed over
    // from.
    const std::string package = host::TempFolder("XMGL") + "\\20260102030405.PACKAGE";
    rtl::ForceDirectories(rtl::ExtractFilePath(package));
    const std::string bytes = tests::IncompressibleBytes(1 << 20);
    rtl::WriteFileBytes(package, bytes);
    // Fills the disk so no room is left for the store's record of the package.
    ASSERT_TRUE(disk.FillUp(disk.Path() + "filler"));

    // The hand-over throws, records nothing, leaves the store empty and keeps the package byte for
    // byte.
    EXPECT_THROW(ReferenceDataPackageEx(CountedText(package).Get(), CountedText("XMGL_PACKAGE_GDB").Get(),
                                        CountedText("归档").Get()),
                 rtl::Exception);
    EXPECT_TRUE(host::PackagesTaken().empty());
    EXPECT_TRUE(std::filesystem::is_empty(rtl::ToNativePath(host::PackageStoreFolder())));
    EXPECT_EQ(rtl::ReadFileBytes(package), bytes);

    // Once room is freed, the same call succeeds and the package leaves its old place.
    std::filesystem::remove(disk.Path() + "filler");
    EXPECT_EQ(ReferenceDataPackageEx(CountedText(package).Get(), CountedText("XMGL_PACKAGE_GDB").Get(),
                                     CountedText("归档").Get()),
              1);
    ASSERT_EQ(host::PackagesTaken().size(), 1u);
    EXPECT_EQ(rtl::ReadFileBytes(host::PackagesTaken().front().StoredAs), bytes);
    EXPECT_FALSE(rtl::FileExists(package));
    // Closes the installation that lives on the small disk before the test ends.
    host::CloseInstallation();
}

// Creates a project from an unpacked project folder and resource folder. A second attempt answers
// -3, and only one creation is recorded.
TEST_F(HostTest, CreatePrjFromFolders) {
    auto create = reinterpret_cast<tarnwick::TVekCreatePrj>(VekGetAppInterface("XMGL", "VekCreatePrj", 1));
    CountedText prj(kFixtures + "NewProject/XMGL/"), res(kFixtures + "NewProject/ResFile/");
    EXPECT_EQ(create(prj.Get(), res.Get()), 1);
    EXPECT_EQ(create(prj.Get(), res.Get()), -3) << "exists already";
    EXPECT_EQ(host::ProjectsCreated(), std::vector<std::string>{"XM2026101"});
    EXPECT_TRUE(VekProjectExist(CountedText("XM2026101").Get()));
    // Resource files are copied into the new project's ResFile folder.
    EXPECT_TRUE(rtl::FileExists(m_folder + "/Projects/XM2026101/ResFile/审计方案.txt"));
    tarnwick::TVekPrjInfo rec;
    VekLoadPrj(&rec, CountedText("XM2026101").Get());
    // A quote in the remark and a fractional end date survive creation.
    EXPECT_EQ(rec.ReMark.Str(), "引号'测试");
    EXPECT_EQ(rec.PlanExecEndDate, 46130.25);
    host::OpenProject("XM2026101");
    CountedText info;
    GetUserInfo(info.Var(), "200000000000000077");
    EXPECT_EQ(info.Str(), "孙平@&@男@&@40@&@审计师@&@组长@&@@&@sunping");

    // A folder that does not exist answers -1, and so does a packed file that will not unpack.
    EXPECT_EQ(create(CountedText(m_folder + "/nothing/").Get(), nullptr), -1);
    std::string packed = m_folder + "/XMGL.pck";
    rtl::WriteFileBytes(packed, "x");
    EXPECT_EQ(create(CountedText(packed).Get(), CountedText(m_folder + "/ResFile.pck").Get()), -1)
        << "a packed part that does not unpack";
    // The temp folder used while creating is gone after a failed run.
    EXPECT_FALSE(rtl::DirectoryExists(m_folder + "/Temp/XMGL/CreatePrj"));
}

// Writes the sample project as a part, then creates it in a second installation and checks that
// the copied fields match.
TEST_F(HostTest, ProjectPartCarriesAProjectToAnotherInstallation) {
    std::string part = std::string(TARNWICK_BINARY_DIR) + "/host_test/part_XMGL";
    std::filesystem::remove_all(part);
    host::WriteProjectPart(host::SampleProjectId, part);
    tarnwick::TVekPrjInfo before;
    VekLoadPrj(&before, CountedText(host::SampleProjectId).Get());

    host::CloseInstallation();
    std::string other = m_folder + "_target";
    std::filesystem::remove_all(other);
    host::CreateSampleInstallation(other, false);
    EXPECT_FALSE(VekProjectExist(CountedText(host::SampleProjectId).Get()));
    EXPECT_EQ(VekCreatePrj(CountedText(part).Get(), nullptr), 1);
    tarnwick::TVekPrjInfo after;
    VekLoadPrj(&after, CountedText(host::SampleProjectId).Get());
    EXPECT_EQ(after.PrjName.Str(), before.PrjName.Str());
    EXPECT_EQ(after.PlanExecEndDate, before.PlanExecEndDate);
    EXPECT_EQ(after.LastAuditDate, before.LastAuditDate);
    EXPECT_EQ(after.IsReport, before.IsReport);
    EXPECT_EQ(after.STATTARGEID.Str(), before.STATTARGEID.Str());
    host::OpenProject(host::SampleProjectId);
    CountedText info;
    GetUserInfo(info.Var(), host::SampleMemberId);
    EXPECT_EQ(info.Str(), "张明@&@男@&@38@&@审计师@&@组长@&@@&@zhangming");
    host::CloseInstallation();
    std::filesystem::remove_all(other);
    std::filesystem::remove_all(part);
    // Reopening the first installation still finds its projects, and writing a part for an unknown
    // project throws.
    host::OpenInstallation(m_folder);
    EXPECT_TRUE(VekProjectExist(CountedText(host::SecondProjectId).Get()));
    EXPECT_THROW(host::WriteProjectPart("XM-none", part), rtl::Exception);
}

// A project id made of ".." segments is refused with -2 and nothing is created.
TEST_F(HostTest, CreatePrjRefusesAnUnsafeProjectId) {
    std::string part = m_folder + "/evil/";
    rtl::ForceDirectories(part);
    rtl::WriteFileBytes(part + "PrjInfo.xml", "<VekProject><PrjInfo PrjID=\"..\\..\\x\"/></VekProject>");
    EXPECT_EQ(VekCreatePrj(CountedText(part).Get(), nullptr), -2);
    EXPECT_TRUE(host::ProjectsCreated().empty());
}

// Injected answers replace an entry's result and injected raises make it throw, regardless of the
// arguments.
TEST_F(HostTest, InjectedAnswersAndRaises) {
    auto create = reinterpret_cast<tarnwick::TVekCreatePrj>(VekGetAppInterface("XMGL", "VekCreatePrj", 1));
    host::InjectAnswer("VekCreatePrj", -5);
    EXPECT_EQ(create(nullptr, nullptr), -5);
    host::InjectAnswer("ReferenceDataPackage", 0);
    EXPECT_EQ(ReferenceDataPackage(nullptr, 0), 0);
    host::InjectRaise("ReferenceDataPackageEx", "package management down");
    EXPECT_THROW(ReferenceDataPackageEx(nullptr, nullptr, nullptr), rtl::Exception);
    host::InjectRaise("GetSelAccBookID", "no analysis");
    CountedText id;
    EXPECT_THROW(GetSelAccBookID(id.Var()), rtl::Exception);
    host::InjectTextAnswer("VekGetCurUUID", "it's me");
    VekGetCurUUID(id.Var());
    EXPECT_EQ(id.Str(), "it's me");
    host::InjectRaise("VekLogWrite", "log full");
    EXPECT_THROW(VekLogWrite("m", 1, "u", "c", "p", 4), rtl::Exception);
    host::InjectAnswer("VekProjectExist", 1);
    EXPECT_TRUE(VekProjectExist(CountedText("XM-none").Get()));
    host::InjectRaise("BeginProcess", "no window");
    // A raising BeginProcess records no call, and the injected package hand-overs took nothing
    // into the store.
    EXPECT_THROW(BeginProcess(nullptr, 0, "x"), rtl::Exception);
    EXPECT_TRUE(host::ProcessCalls().empty());
    EXPECT_TRUE(host::PackagesTaken().empty());
    // After clearing, the real entry runs again and answers -1 for a missing folder.
    host::ClearInjections();
    EXPECT_EQ(create(CountedText(m_folder + "/none/").Get(), nullptr), -1);
}

// The application starts unset. The ints only serve as distinct addresses; these tests never
// dereference them, and the pointers come back unchanged.
TEST_F(HostTest, ObjectsAndConnectionsAreHandedOut) {
    int a = 0, s = 0, c = 0;
    EXPECT_EQ(VekGetApplication(), nullptr);
    host::SetApplication(reinterpret_cast<framework::TApplication*>(&a));
    host::SetScreen(reinterpret_cast<framework::TScreen*>(&s));
    host::SetHintWindowClass(reinterpret_cast<framework::THintWindowClass>(&c));
    host::SetBaseConnection(reinterpret_cast<ado::TADOConnection*>(&a));
    host::SetProjectConnection(reinterpret_cast<ado::TADOConnection*>(&s));
    EXPECT_EQ(static_cast<void*>(VekGetApplication()), &a);
    EXPECT_EQ(static_cast<void*>(VekGetScreen()), &s);
    EXPECT_EQ(static_cast<const void*>(VekGetHintWinClass()), &c);
    EXPECT_EQ(static_cast<void*>(GetBaseDBConnection()), &a);
    EXPECT_EQ(static_cast<void*>(GetCurPrjDBConnection()), &s);
    // Everything is reset to null so later tests start without these objects.
    host::SetApplication(nullptr);
    host::SetScreen(nullptr);
    host::SetHintWindowClass(nullptr);
    host::SetBaseConnection(nullptr);
    host::SetProjectConnection(nullptr);
}

TEST_F(HostTest, TempPathAndCompression) {
    CountedText path;
    GetAppTempPathY(path.Var(), "XMGL");
    // The temp path mixes separators, joining the subfolder with a backslash, and the folder is
    // created if needed.
    EXPECT_EQ(path.Str(), m_folder + "/Temp\\XMGL");
    EXPECT_TRUE(rtl::DirectoryExists(path.Str()));
    // A ".." application name is refused with an exception.
    EXPECT_THROW(GetAppTempPathY(path.Var(), ".."), rtl::Exception);

    std::string src = m_folder + "/src/";
    rtl::ForceDirectories(src + "sub");
    rtl::WriteFileBytes(src + "Package.XML", "<VekPackage/>");
    rtl::WriteFileBytes(src + "sub/a.txt", "a");
    CountedText out;
    // Compressing a folder with a subfolder and extracting it again restores the nested file, each
    // call answering 1.
    EXPECT_EQ(CompressFile(out.Var(), src.c_str(), (m_folder + "/p.Package").c_str()), 1);
    EXPECT_EQ(ExtractFile(out.Var(), (m_folder + "/p.Package").c_str(), (m_folder + "/dst").c_str()), 1);
    EXPECT_EQ(rtl::ReadFileBytes(m_folder + "/dst/sub/a.txt"), "a");
    rtl::WriteFileBytes(m_folder + "/junk.Package", "not an archive");
    // A file that is not an archive answers 0 and leaves a non-empty text in out.
    EXPECT_EQ(ExtractFile(out.Var(), (m_folder + "/junk.Package").c_str(), (m_folder + "/dst2").c_str()), 0);
    EXPECT_FALSE(out.Empty());
}

TEST(HostLibrary, ExportsEveryName) {
    // RTLD_NOLOAD returns a handle only if the host library is already loaded into the test
    // process.
    void* lib = dlopen(HOST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr);
    // Every name the host exports must resolve in the library itself.
    for (const char* name :
         {"VekGetWorkingStyle",   "VekGetAppInterface",     "GetCurUUID",         "GetCurPrjSerial",
          "VekGetApplication",    "VekGetScreen",           "VekGetHintWinClass", "VekGetCurUUID",
          "VekOpenProject",       "VekGetCurPrjSerial",     "VekLoadPrj",         "VekProjectExist",
          "GetBaseDBConnection",  "GetCurPrjDBConnection",  "GetUserListByPrj",   "GetUserInfo",
          "BeginProcess",         "ChangeTransInfo",        "HideProcess",        "EndProcess",
          "VekLogWrite",          "CompressFile",           "ExtractFile",        "GetAppTempPathY",
          "ReferenceDataPackage", "ReferenceDataPackageEx", "VekCreatePrj",       "GetSelAccBookID"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    dlclose(lib);
}

} // namespace
