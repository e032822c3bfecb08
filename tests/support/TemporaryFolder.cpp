/*
 * Gives tests a folder of their own on disk and small helpers that write and read whole files in
 * binary, so bytes pass unchanged.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace corvella::x11::testing {

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the X's in this buffer, so it must be writable and holds the real name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "corvella-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void writeFile(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
    if (!stream) {
        throw std::runtime_error("could not write " + path.string());
    }
}

void writeExecutable(const std::filesystem::path& path, std::string_view text)
{
    writeFile(path, text);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

std::string readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace corvella::x11::testing
