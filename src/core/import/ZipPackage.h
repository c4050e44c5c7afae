#pragma once

#include <QString>
#include <functional>
#include <mutex>
#include <string_view>

struct zip;

// A zip file opened read-only, its entries read in chunks. Entry names are matched without regard to
// case, as package part names are; a package with two names equal but for case is damaged, and so is a
// part that inflates to more than 4 GiB. Two threads may read an entry each at the same time.
class ZipPackage
{
public:
    // Throws ZelvoraError when the file cannot be opened or is no zip file.
    explicit ZipPackage(const QString& path);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    const QString& path() const { return m_path; }
    bool contains(const QString& entry) const;
    // Hands the entry's bytes to consume, a chunk at a time, until it returns false or the entry ends.
    // Throws when the entry is missing or cannot be read.
    void read(const QString& entry, const std::function<bool(std::string_view chunk)>& consume) const;

private:
    void refuseNamesEqualIgnoringCase() const;

    QString m_path;
    zip* m_archive = nullptr;
    // libzip may not be entered from two threads at once: each call into it holds the lock, while what is
    // done with a chunk between the calls runs free.
    mutable std::mutex m_libzip;
};
