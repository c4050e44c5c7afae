#pragma once

#include "core/spreadsheet/WorkbookFile.h"

#include <QString>
#include <functional>
#include <mutex>
#include <span>

struct zip;

// A zip file opened read-only, its entries read in chunks. Entry names are matched without regard to
// case, as package part names are; a package with two names equal but for case is damaged, and so is a
// part that inflates to more than 4 GiB. Several threads may each read an entry at the same time.
class ZipPackage
{
public:
    // The package in the workbook's open file. Throws ZelvoraError when the file cannot be read or is no zip
    // file.
    explicit ZipPackage(const WorkbookFile& file);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    const QString& path() const { return m_path; }
    bool contains(const QString& entry) const;
    // Reads the entry a chunk at a time into the room that room gives, which the chunk may fill in part, and
    // tells consumed how many bytes came, until it returns false or the entry ends. Inflated straight into
    // the reader's own memory, as an XML parser's buffer, so that no chunk is copied on its way. Throws when
    // the entry is missing or cannot be read.
    void read(const QString& entry, const std::function<std::span<char>()>& room,
        const std::function<bool(size_t count)>& consumed) const;

private:
    void refuseNamesEqualIgnoringCase() const;

    QString m_path;
    zip* m_archive = nullptr;
    // libzip may not be entered from two threads at once: each call into it holds the lock, while what is
    // done with a chunk between the calls runs free.
    mutable std::mutex m_libzip;
};
