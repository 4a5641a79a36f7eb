/*
 * Checks that host::ExtractFile is all-or-nothing: hostile names, links, corrupt input, case
 * clashes, oversize archives and mid-write failures must leave the whole temp tree unchanged and
 * put a message in the out string. Successful cases check the layout it writes, how it merges into
 * an existing destination and how it replaces files there. Limits come from the tool's settings,
 * which tests swap through SettingsScope and which are restored when each test ends. The last test
 * follows one size budget shared by a package and the archives unpacked from it.
 */
#include "host/ziptool/VekZipTool.h"
#include "host/ziptool/ZipToolSettings.h"

#include "platform/rtl/FileSystem.h"
#include "tests/host/ziptool/ZeroArchive.h"
#include "tests/host/ziptool/ZipTestSupport.h"
#include "tests/platform/rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using host::CompressFile;
using host::ExtractFile;
using Names = std::set<std::string>;

namespace {

// Extracts into <tmp>/box/dest and checks that nothing at all was written, inside or outside.
void ExpectNothingExtracted(const TempFolder& tmp, const std::string& archive, const std::string& what) {
    // The destination sits inside box, so an escape such as "../evil.txt" lands in box. The
    // snapshot covers all of tmp, so writes outside the destination are caught as well as writes
    // inside it.
    std::string box = tmp.Path() + "box/";
    rtl::ForceDirectories(box + "dest");
    Names before = TreeOf(tmp.Path());
    std::string out;
    EXPECT_FALSE(ExtractFile(archive, box + "dest", out)) << what;
    // A refusal must always explain itself; an empty message fails even when the return value is
    // false.
    EXPECT_NE(out, "") << what;
    EXPECT_EQ(TreeOf(tmp.Path()), before) << what << ": " << out;
}

} // namespace

TEST(ExtractFile, HostileArchivesExtractNothing) {
    TempFolder tmp;
    // The absolute-path case points exactly where a "../" escape from box/dest would land.
    std::string outside = tmp.Path() + "box/evil.txt";
    struct Case {
        const char* what;
        RawEntry entry;
    } cases[] = {
        {"parent segment", {"../evil.txt", "x"}},
        {"nested parent segments", {"sub/../../evil.txt", "x"}},
        {"backslash parent segment", {"..\\evil.txt", "x"}},
        {"absolute path", {outside, "x"}},
        {"drive path", {"C:\\evil.txt", "x"}},
        {"drive-relative path", {"C:evil.txt", "x"}},
        {"UNC path", {"\\\\host\\share\\evil.txt", "x"}},
        {"link entry", {"link", tmp.Path() + "box", true}},
        {"link to a file", {"passwd", "/etc/passwd", true}},
    };
    // Each hostile entry follows a harmless good.txt, so a pass also shows that the harmless entry
    // was never written.
    for (const Case& c : cases) {
        std::string archive = tmp.Path() + "hostile.zip";
        WriteRawArchive(archive, {{"good.txt", "fine"}, c.entry});
        ExpectNothingExtracted(tmp, archive, c.what);
        std::remove(archive.c_str());
    }
}

// The links are made before extraction. Writing through dest/sub or dest/f.txt would put files in
// elsewhere, which the last check rules out.
TEST(ExtractFile, ExistingLinkBelowTheDestinationIsNotFollowed) {
    TempFolder tmp;
    std::string dest = tmp.Path() + "box/dest/";
    rtl::ForceDirectories(dest);
    rtl::ForceDirectories(tmp.Path() + "elsewhere");
    ASSERT_EQ(::symlink((tmp.Path() + "elsewhere").c_str(), (dest + "sub").c_str()), 0);
    ASSERT_EQ(::symlink((tmp.Path() + "elsewhere/f.txt").c_str(), (dest + "f.txt").c_str()), 0);
    // "SUB/x.txt" must also be refused, because it matches the existing "sub" link when case is
    // ignored.
    for (const char* name : {"sub/x.txt", "SUB/x.txt", "f.txt"}) {
        std::string archive = tmp.Path() + "a.zip";
        WriteRawArchive(archive, {{name, "x"}});
        ExpectNothingExtracted(tmp, archive, name);
        std::remove(archive.c_str());
    }
    EXPECT_TRUE(TreeOf(tmp.Path() + "elsewhere").empty());
}

// Each bad input is refused without writing anything, whether it is not an archive at all, is cut
// short or fails only once inflated.
TEST(ExtractFile, CorruptOrForeignFilesExtractNothing) {
    TempFolder tmp;
    std::string good = tmp.Path() + "good.zip";
    std::string text(20000, 'a');
    WriteRawArchive(good, {{"first.txt", "first"}, {"big.txt", text}});
    std::string bytes = rtl::ReadFileBytes(good);

    std::string damaged = bytes;
    // 7 is the length of "big.txt". The first match is the entry's name before its data, and the
    // step of 4 more lands inside that data, as the comment says.
    std::size_t data = bytes.find("big.txt") + 7 + 4; // inside the deflated data of the second entry
    // Flipping bits in one byte keeps the archive's structure readable. The damage shows only when
    // that entry is inflated.
    damaged[data] = static_cast<char>(damaged[data] ^ 0x55);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"text file", "<VekPackage/>"},
        {"random bytes", std::string(4096, '\x9c')},
        {"first half of an archive", bytes.substr(0, bytes.size() / 2)},
        {"archive without its last bytes", bytes.substr(0, bytes.size() - 5)},
        {"damaged data", damaged},
    };
    for (const Case& c : cases) {
        std::string file = tmp.Path() + "bad.Package";
        PutFile(file, c.bytes);
        ExpectNothingExtracted(tmp, file, c.what);
        std::remove(file.c_str());
    }
    // A path with no file behind it is refused the same way, with a message.
    ExpectNothingExtracted(tmp, tmp.Path() + "missing.Package", "missing archive");
}

TEST(ExtractFile, FileAndFolderOfOneNameAreRefused) {
    TempFolder tmp;
    std::string archive = tmp.Path() + "a.zip";
    // "a" and "A/b.txt" clash when case is ignored, because one name would have to be both a file
    // and a folder.
    WriteRawArchive(archive, {{"a", "file"}, {"A/b.txt", "x"}});
    ExpectNothingExtracted(tmp, archive, "file and folder");
}

// Backslashes in an entry name and in the destination act as separators: "sub\\inner.txt" ends up
// as made/dest/sub/inner.txt. Missing parents of the destination are created.
TEST(ExtractFile, CreatesTheDestinationAndReplacesFiles) {
    TempFolder tmp;
    std::string archive = tmp.Path() + "a.zip";
    // The "empty/" entry, given its fourth flag, appears in the tree as the folder "empty/" with
    // nothing in it.
    WriteRawArchive(archive, {{"sub\\inner.txt", "new"}, {"top.txt", "top"}, {"empty/", "", false, true}});
    std::string dest = tmp.Path() + "made\\dest\\";
    rtl::ForceDirectories(tmp.Path() + "made/dest/sub");
    PutFile(tmp.Path() + "made/dest/sub/inner.txt", "old");
    std::string out;
    ASSERT_TRUE(ExtractFile(archive, dest, out)) << out;
    EXPECT_EQ(TreeOf(tmp.Path() + "made/dest"), (Names{"sub/", "sub/inner.txt", "top.txt", "empty/"}));
    EXPECT_EQ(rtl::ReadFileBytes(tmp.Path() + "made/dest/sub/inner.txt"), "new");

    PutFile(tmp.Path() + "fresh-file", "");
    // A destination that exists as a file is refused.
    EXPECT_FALSE(ExtractFile(archive, tmp.Path() + "fresh-file", out)) << "the destination is a file";
}

TEST(ExtractFile, ReadOnlyFileInTheWayStopsBeforeWriting) {
    TempFolder tmp;
    std::string archive = tmp.Path() + "a.zip";
    WriteRawArchive(archive, {{"first.txt", "1"}, {"locked.txt", "new"}});
    // The snapshot inside ExpectNothingExtracted is taken after this file exists. The check
    // therefore shows that first.txt was not written either: the read-only file stops the run
    // before any writing starts.
    PutFile(tmp.Path() + "box/dest/locked.txt", "old");
    rtl::FileSetAttr(tmp.Path() + "box/dest/locked.txt", rtl::faReadOnly);
    ExpectNothingExtracted(tmp, archive, "read-only file");
    EXPECT_EQ(rtl::ReadFileBytes(tmp.Path() + "box/dest/locked.txt"), "old");
}

namespace {

// Restores the tool's settings when the test ends.
class SettingsScope {
public:
    // m_saved is filled by its default member initializer before this body runs, so the old
    // settings are captured before the new ones take effect.
    explicit SettingsScope(const host::TZipToolSettings& settings) { host::SetZipToolSettings(settings); }
    ~SettingsScope() { host::SetZipToolSettings(m_saved); }

private:
    host::TZipToolSettings m_saved = host::ZipToolSettings();
};

} // namespace

TEST(ExtractFile, BombsAreRefusedBeforeAnythingIsWritten) {
    TempFolder tmp;
    // 1 << 20 is 1048576, so 64 * MiB is 67108864. The first case declares four such entries, 256
    // MiB in all.
    constexpr std::uint64_t MiB = 1 << 20;
    host::TZipToolSettings defaults;
    // small caps the total at 2 MiB and the number of entries at 3. The second case asks for 1 MiB
    // + 1 MiB + 10 bytes, just over the cap, and the third asks for 4 entries.
    host::TZipToolSettings small = defaults;
    small.MaxTotalSize = 2 * MiB;
    small.MaxEntries = 3;
    struct Case {
        const char* what;
        host::TZipToolSettings settings;
        std::vector<ZeroEntry> entries;
        const char* reason;
    } cases[] = {
        {"four entries of 64 MiB", defaults,
         {{"Package.XML", 100, 100}, {"a", 64 * MiB, 64 * MiB}, {"b", 64 * MiB, 64 * MiB},
          {"c", 64 * MiB, 64 * MiB}, {"d", 64 * MiB, 64 * MiB}},
         "times its compressed size"},
        {"more than the total allowed", small, {{"a", MiB, MiB}, {"b", MiB, MiB}, {"c", 10, 10}}, "allowed"},
        {"more entries than allowed", small, {{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 1}, {"d", 1, 1}}, "entries"},
        {"an entry larger than it declares", defaults, {{"Package.XML", 10, 10}, {"lie", 1000, 4 * MiB}},
         "lie"},
    };
    for (const Case& c : cases) {
        std::string archive = tmp.Path() + "bomb.zip";
        WriteZeroArchive(archive, c.entries);
        // The scope is made after the archive is written and is destroyed at the end of each
        // iteration, so every case runs under its own settings.
        SettingsScope settings(c.settings);
        ExpectNothingExtracted(tmp, archive, c.what);
        std::string out;
        // ExpectNothingExtracted keeps its message to itself, so the archive is extracted again to
        // read the message and look for the expected reason in it.
        ExtractFile(archive, tmp.Path() + "box/dest", out);
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.what << ": " << out;
        std::remove(archive.c_str());
    }
}

// The first two entries are written to a staging folder before the third fails to inflate. Neither
// the existing destination nor any half-filled staging folder may remain.
TEST(ExtractFile, FailureWhileWritingLeavesTheDestinationAsItWas) {
    TempFolder tmp;
    std::string archive = tmp.Path() + "a.zip";
    // Damaged data shows only while the entry is inflated, with the staging folder made and in part filled.
    WriteRawArchive(archive, {{"Package.XML", "new"}, {"sub/new.txt", "n"}, {"damaged.txt", std::string(20000, 'd')}});
    std::string bytes = rtl::ReadFileBytes(archive);
    // 11 is the length of "damaged.txt". The step past the name lands in that entry's deflated
    // data, as in the corrupt-file test.
    const std::size_t data = bytes.find("damaged.txt") + 11 + 4;
    bytes[data] = static_cast<char>(bytes[data] ^ 0x55);
    PutFile(archive, bytes);

    PutFile(tmp.Path() + "box/dest/Package.XML", "old");
    PutFile(tmp.Path() + "box/dest/sub/kept.txt", "kept");
    ExpectNothingExtracted(tmp, archive, "an existing destination");
    EXPECT_EQ(rtl::ReadFileBytes(tmp.Path() + "box/dest/Package.XML"), "old");

    Names before = TreeOf(tmp.Path());
    std::string out;
    // The parents new/ and new/deeper/ do not exist yet. Folders made for this call must be
    // removed again when it fails.
    EXPECT_FALSE(ExtractFile(archive, tmp.Path() + "new/deeper/dest", out));
    EXPECT_EQ(TreeOf(tmp.Path()), before) << "the parents made for the destination are gone too";
}

TEST(ExtractFile, NamesThatDifferOnlyInCaseAreRefused) {
    TempFolder tmp;
    const std::vector<std::vector<RawEntry>> archives = {
        {{"Readme.txt", "1"}, {"README.TXT", "2"}},
        {{"Data/a.txt", "1"}, {"DATA/b.txt", "2"}},
        {{"Data/", "", false, true}, {"data/b.txt", "2"}},
    };
    for (const auto& entries : archives) {
        std::string archive = tmp.Path() + "a.zip";
        WriteRawArchive(archive, entries);
        // entries[1].name, the entry that clashes, serves as the label for each case.
        ExpectNothingExtracted(tmp, archive, entries[1].name);
        std::remove(archive.c_str());
    }

    // libzip writes no name twice; rename the second entry in the archive's bytes.
    std::string archive = tmp.Path() + "twice.zip";
    WriteRawArchive(archive, {{"same.txt", "1"}, {"samX.txt", "2"}});
    std::string bytes = rtl::ReadFileBytes(archive);
    // Every occurrence is rewritten, both the name before the data and the copy in the archive's
    // index. Replacing the character at offset 3 turns "samX.txt" into "same.txt", so the archive
    // holds that name twice.
    for (std::size_t at; (at = bytes.find("samX.txt")) != std::string::npos;)
        bytes[at + 3] = 'e';
    PutFile(archive, bytes);
    ExpectNothingExtracted(tmp, archive, "one name twice");
}

TEST(ExtractFile, MergesIntoAnExistingDestinationUnderItsSpelling) {
    TempFolder tmp;
    std::string archive = tmp.Path() + "a.zip";
    WriteRawArchive(archive, {{"Package.XML", "new"}, {"SUB/b.txt", "b"}, {"fresh/c.txt", "c"}});
    std::string dest = tmp.Path() + "dest/";
    PutFile(dest + "Package.xml", "old");
    PutFile(dest + "Sub/a.txt", "a");
    std::string out;
    // "DEST" finds the existing "dest" when case is ignored. Entries are then written under the
    // spellings already on disk: Package.XML overwrites Package.xml, and SUB/b.txt goes into Sub.
    // The new fresh/ keeps the archive's spelling.
    ASSERT_TRUE(ExtractFile(archive, tmp.Path() + "DEST", out)) << out;
    EXPECT_EQ(TreeOf(tmp.Path()), (Names{"a.zip", "dest/", "dest/Package.xml", "dest/Sub/", "dest/Sub/a.txt",
                                         "dest/Sub/b.txt", "dest/fresh/", "dest/fresh/c.txt"}));
    EXPECT_EQ(rtl::ReadFileBytes(dest + "Package.xml"), "new");
}

// An archive unpacked from a package is part of it: the package's size and ratio bound all that is
// unpacked from it, however it is split into archives, and each unpacking draws on them again.
TEST(ExtractFile, ArchivesInAnUnpackedPackageDrawOnOneBudget) {
    TempFolder tmp;
    constexpr std::uint64_t MiB = 1 << 20;
    host::TZipToolSettings settings;
    // Only MaxTotalSize and RatioFreeSize are changed here; every other limit keeps its default.
    settings.MaxTotalSize = 5 * MiB;
    settings.RatioFreeSize = MiB;
    SettingsScope scope(settings);
    const std::string package = tmp.Path() + "package.zip", inner = tmp.Path() + "inner.zip";
    const std::string unpacked = tmp.Path() + "box/package/";
    std::string out;
    std::vector<std::string> files;

    // Each archive alone stays under the ratio: the inner one keeps its bytes as they are, the package
    // deflates them about 140 to 1. Together they unpack to some 280 times the package.
    WriteRawArchive(inner, {{"data.bin", SparseBytes(2 * MiB), false, false, true}});
    WriteRawArchive(package, {{"Package.XML", "<VekPackage/>"}, {"inner.zip", rtl::ReadFileBytes(inner)}});
    // Alone, the 2 MiB stored inner archive unpacks freely. It only fails once it counts against
    // the package it came from.
    ASSERT_TRUE(ExtractFile(inner, tmp.Path() + "alone", out)) << out;
    ASSERT_TRUE(ExtractFile(package, unpacked, out)) << out;
    ExpectNothingExtracted(tmp, unpacked + "inner.zip", "an inner archive beyond the package's ratio");
    ExtractFile(unpacked + "inner.zip", tmp.Path() + "box/dest", out);
    EXPECT_NE(out.find("times its size"), std::string::npos) << out;
    // Listing the same inner archive is refused too, and it leaves files empty.
    EXPECT_FALSE(host::ListArchiveFiles(unpacked + "inner.zip", files, out));
    EXPECT_TRUE(files.empty());

    // Bytes deflate cannot pack: the ratio holds, the total does not once they are unpacked a third time.
    WriteRawArchive(inner, {{"data.bin", NoiseBytes(3 * MiB / 2)}});
    WriteRawArchive(package, {{"Package.XML", "<VekPackage/>"}, {"inner.zip", rtl::ReadFileBytes(inner)}});
    // Here each unpacking of inner.zip yields about 1.5 MiB. The package, then "once" and "twice",
    // come to about 4.5 MiB, within the 5 MiB total; a third unpacking would reach about 6 MiB.
    ASSERT_TRUE(ExtractFile(package, unpacked, out)) << out;
    // Repeated listings must succeed and must not use up the budget that the extractions below
    // rely on.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(host::ListArchiveFiles(unpacked + "inner.zip", files, out))
            << "listing draws nothing: " << out;
        EXPECT_EQ(files, std::vector<std::string>{"data.bin"});
        files.clear();
    }
    // The out string is reused across calls, so each message is checked right after its own call.
    EXPECT_TRUE(ExtractFile(unpacked + "inner.zip", tmp.Path() + "once", out)) << out;
    EXPECT_TRUE(ExtractFile(unpacked + "inner.zip", tmp.Path() + "twice", out)) << out;
    ExpectNothingExtracted(tmp, unpacked + "inner.zip", "a third unpacking");
    ExtractFile(unpacked + "inner.zip", tmp.Path() + "box/dest", out);
    EXPECT_NE(out.find("allowed"), std::string::npos) << out;

    // The package unpacked again starts its budget afresh.
    ASSERT_TRUE(ExtractFile(package, unpacked, out)) << out;
    // After the package is unpacked again, inner.zip can be extracted even though it was refused
    // before.
    EXPECT_TRUE(ExtractFile(unpacked + "inner.zip", tmp.Path() + "again", out)) << out;
}
