// A program the launch tests start. It writes how it was started (its
// arguments, its standard descriptors, any other open descriptor, its
// session) to the file named by CORVELLA_LAUNCH_RECORD, complete or not at
// all: it writes a temporary file and renames it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <dirent.h>
#include <unistd.h>

namespace {

std::string descriptorTarget(int descriptor)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    return error ? "closed" : target.string();
}

std::string otherDescriptors()
{
    std::string list;
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) {
        return "unreadable";
    }
    while (const dirent* item = ::readdir(folder)) {
        const std::string name = item->d_name;
        if (name == "." || name == ".." || name == "0" || name == "1" || name == "2"
            || name == std::to_string(::dirfd(folder))) {
            continue;
        }
        list += name + " ";
    }
    ::closedir(folder);
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    const char* target = std::getenv("CORVELLA_LAUNCH_RECORD");
    if (target == nullptr) {
        return 2;
    }
    std::string record;
    for (int i = 0; i < argc; ++i) {
        record += std::string("arg=") + argv[i] + "\n";
    }
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        record += "fd" + std::to_string(descriptor) + "=" + descriptorTarget(descriptor) + "\n";
    }
    record += "others=" + otherDescriptors() + "\n";
    record += "session=" + std::to_string(::getsid(0)) + "\n";

    const std::string partial = std::string(target) + ".part";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream << record;
    }
    return std::rename(partial.c_str(), target) == 0 ? 0 : 1;
}
