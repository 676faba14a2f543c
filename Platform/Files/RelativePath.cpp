#include "Platform/Files/RelativePath.h"

#include "Platform/Files/NameCase.h"

#include <filesystem>

namespace platform {

namespace {

std::string_view trimmedBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string normalFolder(std::string_view folder)
{
    std::string normal = std::filesystem::path(folder).lexically_normal().generic_string();
    if (normal.empty() || normal.back() != '/')
        normal.push_back('/');
    return normal;
}

// Links are followed as the system follows them when it opens a file; more than this is a loop.
constexpr int maximumLinks = 40;

// The first part of a resolved path that is still a link: one whose target is missing, which resolving leaves
// as it stands although a file made through it lands where it points.
std::optional<std::filesystem::path> danglingLinkIn(const std::filesystem::path& resolved)
{
    std::filesystem::path part;
    for (const std::filesystem::path& name : resolved) {
        part /= name;
        std::error_code error;
        if (std::filesystem::is_symlink(part, error))
            return part;
    }
    return std::nullopt;
}

// Where a path leads once its links are followed, dangling ones too; nothing when it cannot be told.
std::optional<std::string> afterLinks(std::string_view path)
{
    std::filesystem::path followed(path);
    for (int link = 0; link <= maximumLinks; ++link) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::weakly_canonical(followed, error);
        const std::optional<std::filesystem::path> dangling = error ? std::nullopt : danglingLinkIn(target);
        if (error || !dangling)
            return error ? std::nullopt : std::optional<std::string>(target.string());
        const std::filesystem::path pointed = std::filesystem::read_symlink(*dangling, error);
        if (error)
            return std::nullopt;
        followed = dangling->parent_path() / pointed / target.lexically_relative(*dangling);
    }
    return std::nullopt;
}

} // namespace

std::string GetRelativePath(std::string_view path, std::string_view base)
{
    const std::string_view trimmedBase = trimmedBlanks(base);
    if (trimmedBase.empty())
        return std::string(path);
    const std::string folder = normalFolder(trimmedBase);
    const std::string normalPath = std::filesystem::path(path).lexically_normal().generic_string();
    if (normalPath.size() < folder.size() ||
        !NameCase::equal(std::string_view(normalPath).substr(0, folder.size()), folder))
        return std::string(path);
    return normalPath.substr(folder.size());
}

std::optional<std::string> PathInside(std::string_view path, std::string_view folder)
{
    // Every call of the system cuts a path at its first NUL: "a/..\0/b" lies inside lexically, and what the
    // system opens, "a/..", need not.
    if (path.empty() || folder.empty() || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path base = std::filesystem::path(normalFolder(folder)).parent_path();
    const std::filesystem::path below = std::filesystem::path(path).lexically_normal().lexically_relative(base);
    if (below.empty() || *below.begin() == "." || *below.begin() == "..")
        return std::nullopt;
    return below.generic_string();
}

std::optional<std::string> PathInsideAfterLinks(std::string_view path, std::string_view folder)
{
    std::optional<std::string> inside = PathInside(path, folder);
    const std::optional<std::string> target = afterLinks(path);
    const std::optional<std::string> folderTarget = afterLinks(folder);
    if (!inside || !target || !folderTarget || !PathInside(*target, *folderTarget))
        return std::nullopt;
    return inside;
}

} // namespace platform
