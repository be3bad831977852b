// SPDX-License-Identifier: MIT
// The standard-stream file: modes, block and line reads, the end of the file and the errors.
#include "TestFiles.h"
#include "lum/core/FileStdLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using lum::core::CFileStdLib;
using lum::core::IFile;

TEST(FileStdLib, OpenMissingOrUnwritable)
{
    CFileStdLib missing(rtest::TempPath("none.lin").c_str(), IFile::kRead);
    EXPECT_THROW(missing.Open(), IFile::IFileNotFound);
    EXPECT_FALSE(missing.IsOpened());
    // Any mode but write reads.
    CFileStdLib other(rtest::TempPath("none.lin").c_str(), 7);
    EXPECT_THROW(other.Open(), IFile::IFileNotFound);
    const std::string noFolder = rtest::TempPath("no-folder") + "/x.lin";
    CFileStdLib write(noFolder.c_str(), IFile::kWrite);
    EXPECT_THROW(write.Open(), IFile::IFileCantWrite);
    // IFileCantWrite is an input/output error and a file error.
    EXPECT_THROW(write.Open(), IFile::IFileIOError);
    EXPECT_THROW(write.Open(), IFile::IFileException);
}

TEST(FileStdLib, LinesKeepTheirEndsAndLongLinesSplit)
{
    rtest::TempFile f("lines.txt", "ab\r\ncdefgh\nlast");
    CFileStdLib file(f.path().c_str(), IFile::kRead);
    file.Open();
    ASSERT_TRUE(file.IsOpened());
    char buf[5];
    file.ReadLn(buf, sizeof buf);
    EXPECT_STREQ(buf, "ab\r\n");
    file.ReadLn(buf, sizeof buf);
    EXPECT_STREQ(buf, "cdef");  // at most size - 1 characters
    file.ReadLn(buf, sizeof buf);
    EXPECT_STREQ(buf, "gh\n");
    file.ReadLn(buf, sizeof buf);
    EXPECT_STREQ(buf, "last");
    EXPECT_THROW(file.ReadLn(buf, sizeof buf), IFile::IFileEOF);
    file.Close();
    file.Close();  // a second close does nothing
    EXPECT_FALSE(file.IsOpened());
}

TEST(FileStdLib, BlocksWriteAndReadBack)
{
    rtest::TempFile f("blocks.bin");
    {
        CFileStdLib out(f.path().c_str(), IFile::kWrite);
        out.Open();
        EXPECT_EQ(out.Write("abc", 3), 3);
        out.WriteLn("*X,y\n");
        out.Close();
    }
    EXPECT_EQ(rtest::ReadAll(f.path()), "abc*X,y\n");
    CFileStdLib in(f.path().c_str(), IFile::kRead);
    EXPECT_EQ(in.GetMode(), IFile::kRead);
    in.Open();
    char buf[16];
    EXPECT_EQ(in.Read(buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "abc*X");
    EXPECT_EQ(in.Read(buf, 16), 3);  // a short count is no error
    EXPECT_THROW(in.Read(buf, 16), IFile::IFileEOF);
    in.Close();
}

TEST(FileStdLib, ReadingAClosedFileIsAnError)
{
    CFileStdLib file("never-opened", IFile::kRead);
    char buf[8];
    EXPECT_THROW(file.Read(buf, 8), IFile::IFileIOError);
    EXPECT_THROW(file.ReadLn(buf, 8), IFile::IFileIOError);
    EXPECT_THROW(file.WriteLn("x"), IFile::IFileDiskFull);
}

}  // namespace
