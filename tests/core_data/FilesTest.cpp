/*
 * Checks three file helpers: mapping old Windows paths under the test root, reading and writing a
 * line-numbered settings file with a default for any missing line, and password hashing with a
 * fallback for clear passwords.
 */
#include "core/data/PasswordHash.h"
#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Paths, OldPathsMapUnderTheRootAndIgnoreCase)
{
    const QString root = testdb::RootFolder();
    EXPECT_EQ(MorlestRoot(), root);
    // The drive and folder prefix become the root, and backslashes become slashes.
    EXPECT_EQ(MorlestPath("c:\\Morlest\\MORLESTSETUP.INI"), root + "/MORLESTSETUP.INI");
    // "varar" exists (the test database lives there): "Varar" finds it.
    EXPECT_EQ(MorlestPath("c:\\Morlest\\Varar\\PORTA.INI"), root + "/varar/PORTA.INI");
    ASSERT_TRUE(SettingsFile::writeLines(root + "/varar/setup.ini", {"x"}));
    // The file's own case on disk is used, not the case asked for.
    EXPECT_EQ(MorlestPath("c:\\Morlest\\varar\\setup.INI"), root + "/varar/setup.ini");
    QFile::remove(root + "/varar/setup.ini");
    EXPECT_EQ(LocalDatabasePath(), testdb::DatabasePath());
}

TEST(SettingsFile, MissingFileAndShortFileGiveDefaults)
{
    const QString path = testdb::RootFolder() + "/settings-test.INI";
    QFile::remove(path);
    SettingsFile f(path);
    // A missing file fails to load, yet line still answers the default.
    EXPECT_FALSE(f.load());
    EXPECT_EQ(f.line(3, "COM1"), "COM1");
    f.setLine(2, "7");
    ASSERT_TRUE(f.save());
    SettingsFile g(path);
    ASSERT_TRUE(g.load());
    EXPECT_EQ(g.lines(), QStringList({"", "", "7"}));
    EXPECT_EQ(g.lineInt(2, 0), 7);
    EXPECT_EQ(g.lineInt(0, 9), 9);       // empty line: default
    EXPECT_EQ(g.line(5, "N"), "N");      // past the end: default
    // Windows line ends and Latin-1 text of the old workstations.
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("SAL\xc3O\r\n12\r\n");
    raw.close();
    ASSERT_TRUE(g.load());
    EXPECT_EQ(g.lines(), QStringList({"SALÃO", "12"}));
    // Returns false, not throwing, when the folder cannot be written.
    EXPECT_FALSE(SettingsFile::writeLines("/proc/no/such/dir/x.ini", {"a"}));
}

TEST(PasswordHash, SaltedAndMatchedAsTyped)
{
    const QString h1 = HashPassword("abc1");
    const QString h2 = HashPassword("ABC1");
    EXPECT_TRUE(IsPasswordHash(h1));
    // The two passwords differ only in case, which verification ignores, so the hashes differ
    // because of the salt.
    EXPECT_NE(h1, h2); // salted
    EXPECT_FALSE(h1.contains("ABC1"));
    // Spaces are trimmed and case is ignored before matching.
    EXPECT_TRUE(VerifyPassword(h1, "  Abc1 "));
    EXPECT_FALSE(VerifyPassword(h1, "abc2"));
    bool rehash = true;
    EXPECT_TRUE(VerifyPassword(h2, "abc1", &rehash));
    EXPECT_FALSE(rehash);
    // An old clear password matches once and asks to be replaced by a hash.
    EXPECT_TRUE(VerifyPassword("5807 ", "5807", &rehash));
    EXPECT_TRUE(rehash);
    EXPECT_FALSE(VerifyPassword("5807", "5808", &rehash));
    EXPECT_TRUE(VerifyPassword(HashPassword(""), ""));
}
