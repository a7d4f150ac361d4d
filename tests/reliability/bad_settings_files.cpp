/*
 * Builds damaged settings files at a given path for start-up tests. Most start from the
 * well-formed text SavedSettings returns, and all file content goes through Write, which truncates
 * and keeps every byte as given.
 */
#include "bad_settings_files.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel::test {

namespace {

void Write(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

const char* SettingsFileName(SettingsFile file)
{
    return file == SettingsFile::Setup ? "setup.ini" : "options.ini";
}

std::string SavedSettings(SettingsFile file)
{
    return file == SettingsFile::Setup ? "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/music/out\"\r\n\"4\"\r\n" : "1\r\n1\r\n90\r\n120\r\n";
}

void MakeBinaryFile(const std::string& path, SettingsFile)
{
    using namespace std::string_view_literals;
    // The sv suffix gives the view the literal's full length, so the embedded NUL bytes stay in
    // the block.
    constexpr std::string_view block = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\xd0\0\0\x01\xca\x08\x06\0\0\0\xff\xfe\r\n"
                                       "\"\x01\x02\x7f\xc3\x28\"\r\n\xe9t\xe9\0\xfd\r\n"sv;
    std::string bytes;
    while (bytes.size() < 4096)
        bytes += block;
    Write(path, bytes);
}

void MakeHugeFile(const std::string& path, SettingsFile file)
{
    Write(path, SavedSettings(file));
    // Grows the file to 104857600 bytes, and the added bytes read as zeros.
    std::filesystem::resize_file(path, 100 * 1024 * 1024);
}

void MakeTruncatedFile(const std::string& path, SettingsFile file)
{
    const std::string saved = SavedSettings(file);
    std::size_t cut = 0;
    for (int line = 0; line < (file == SettingsFile::Setup ? 4 : 2); ++line)
        cut = saved.find("\r\n", cut) + 2;
    // For setup the loop stops past the fourth line ending: three 5-byte lines plus the 14-byte
    // folder line give cut 29, so 28 bytes are kept and the file ends on a lone \r. For options
    // cut is 6, so 5 bytes are kept.
    Write(path, saved.substr(0, cut - 1));
}

void MakePipe(const std::string& path, SettingsFile)
{
    ::mkfifo(path.c_str(), 0644);
}

void MakeFolder(const std::string& path, SettingsFile)
{
    std::filesystem::create_directory(path);
}

void MakeReadErrorFile(const std::string& path, SettingsFile)
{
    std::filesystem::create_symlink("/proc/self/mem", path);
}

} // namespace brisquel::test
