// Data lookup by the program's own path, read from /proc/self/exe where the system offers it.
#include "engine/data_location.hpp"

namespace engine {

// Finds a data folder from the program's own path, trying the installed place before the checkout,
// with a failed lookup giving an empty path instead of an exception.
std::filesystem::path runningProgram() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe;
}

std::filesystem::path findDataFolder(const std::filesystem::path& program, std::string_view installed,
                                     std::string_view inCheckout) {
    if (program.empty() || !program.has_parent_path()) return {};
    const std::filesystem::path folder = program.parent_path();
    std::error_code ec;
    auto usable = [&ec](const std::filesystem::path& p) { return std::filesystem::is_directory(p, ec); };
    if (!installed.empty()) {
        // lexically_normal() folds ".." as text: "/opt/bin/../share/x" becomes "/opt/share/x".
        const std::filesystem::path p = (folder / installed).lexically_normal();
        if (usable(p)) return p;
    }
    if (!inCheckout.empty()) {
        // For "/src/build/bin/prog" this tries "/src/build", then "/src".
        for (const std::filesystem::path& root : {folder.parent_path(), folder.parent_path().parent_path()}) {
            const std::filesystem::path p = root / inCheckout;
            if (usable(p)) return p;
        }
    }
    return {};
}

}  // namespace engine
