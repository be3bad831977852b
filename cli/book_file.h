// SPDX-License-Identifier: MIT
// Opening and saving the field book files of the command line.
#pragma once

#include <memory>
#include <string>

class CLibCmp;
class COriData;

namespace cli {

// A field book with the orientation storage it is built on.
struct Book {
    Book();
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;
    std::unique_ptr<COriData> ori;
    std::unique_ptr<CLibCmp> lib;
};

// Reads a book file into `book` (a new, empty book). False with a message
// in `error` when the file cannot be read as a field book, or when another
// process is changing it ("libretto in uso da un altro processo", after the
// wait of `--wait`). The book file stays locked against other processes'
// changes until the command ends, so that the save that follows never loses
// what another process saved meanwhile.
bool LoadBook(Book& book, const std::string& path, std::string& error);
// The same for a command that creates the book when it does not exist: the
// lock is taken before the look, so two commands creating one book never
// both find it missing.
bool LoadOrNewBook(Book& book, const std::string& path, std::string& error);
// Saves the book; the old file stays as it was when the save fails.
bool SaveBook(Book& book, const std::string& path, std::string& error);

}  // namespace cli
