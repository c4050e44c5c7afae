#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <functional>

// A folder of scratch files for a library that opens files by narrow (char*) names, in the system's folder
// for temporary files; removed with what it holds when the object goes. On Linux a narrow name is the path's
// bytes, as the system names files. On Windows it would pass through the ANSI code page, which cannot spell
// every path (a user's folder named in another script): there the scratch folder is the current folder while
// the library works, and the library is given names relative to it, of ASCII characters only.
class ScratchFolder
{
public:
    // Throws ZelvoraError when the folder cannot be made.
    ScratchFolder();

    // Runs work with the narrow names of the folder and of the file fileName (ASCII) in it, valid only while
    // it runs, and gives the bytes that file holds afterwards. Throws ZelvoraError when the file cannot be
    // read.
    using Work = std::function<void(const char* folder, const char* file)>;
    QByteArray produce(const char* fileName, const Work& work);

private:
    // What differs: how the library is given the names.
    static void runWithNarrowNames(const QString& folder, const char* fileName, const Work& work);

    QTemporaryDir m_folder;
};
