/*
 * Writes a scene's workpieces as one line of text and rebuilds them from it. Items are separated
 * by "|", and each holds a path, a "/" and seven numbers: six for the pose and one for the scale.
 * Saving makes paths relative to the workpiece folder and gives them Windows form; loading
 * resolves them against the same folder, adds each workpiece and then places it. A damaged number
 * falls back to its default, and an item that cannot be added is passed over without stopping the
 * rest.
 */
#include "Applications/Kelvane/document/WorkpieceListText.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Text/NumberText.h"

#include <cmath>

namespace kelvane {

namespace {

constexpr char kItemSeparator = '|';
constexpr char kPlacementSeparator = '/';
constexpr double kFullSize = 100;

// The scene's name of a copy without its " (n)".
std::string WithoutCopyNumber(const std::string& name)
{
    // "box.wrl (2)" becomes "box.wrl": copies come from one file, and the number is no part of its
    // path. The last " (" is taken, so an earlier one in the path stays.
    const std::size_t opening = name.rfind(" (");
    if (opening == std::string::npos || name.find(')', opening) == std::string::npos)
        return name;
    return name.substr(0, opening);
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Text of nothing but blanks gives an empty string, which the loader takes as an item without
    // a path.
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The next number of the list; the default for a missing, unreadable or infinite one.
double NextNumber(kvshared::CTokenString<char>& list, double defaultValue)
{
    double value = 0;
    // Parsing can succeed with an infinite value, which must not reach a transform, so finiteness
    // is tested separately.
    if (!platform::NumberText::parseDouble(list.GetNextToken(), value) || !std::isfinite(value))
        return defaultValue;
    return value;
}

} // namespace

std::string WorkpieceListText::GetWorkpiecePlacementText(const CInventorLomarDocument& scene, const std::string& name)
{
    // A workpiece without a transform is written with a pose of six zeros, which keeps the scale
    // in seventh place.
    double pose[6] = {0, 0, 0, 0, 0, 0};
    if (const std::unique_ptr<kvmath::CTransformationMatrix> transform = scene.GetWorkpieceTransform(name))
        transform->GetPoseEuler(pose[0], pose[1], pose[2], pose[3], pose[4], pose[5]);
    kvshared::CTokenString<char> list;
    for (double value : pose)
        AddNumberToken(list, value);
    AddNumberToken(list, scene.GetWorkpieceScale(name));
    return list.GetText();
}

std::string WorkpieceListText::GetWorkpieceListText(const CInventorLomarDocument& scene,
                                                    const std::string& workpieceFolder)
{
    kvshared::CTokenString<char> items(kItemSeparator);
    for (int index = 0; index < scene.GetWorkpieceCount(); ++index) {
        const std::string name = scene.GetWorkpieceName(index);
        // The copy number is dropped for the path alone; the placement is looked up under the full
        // name, since each copy has its own.
        const std::string path = MakeRelativePath(WithoutCopyNumber(name), workpieceFolder);
        items.AddToken(platform::WindowsPath::toWindows(path) + kPlacementSeparator +
                       GetWorkpiecePlacementText(scene, name));
    }
    return items.GetText();
}

void WorkpieceListText::LoadWorkpiecesFromText(CInventorLomarDocument& scene, const std::string& text,
                                               const std::string& workpieceFolder)
{
    kvshared::CTokenString<char> items(text, kItemSeparator);
    // The loop tests the text that remains, not the item just read, so an empty item, as in
    // "a||b", does not end the list.
    while (!items.GetText().empty()) {
        const std::string item = items.NextToken();
        // The last "/" is the divider, because the numbers after it contain none while a path may.
        // In "parts\box.wrl/10,0,5,0,0,90,50" the path ends before "/10". Without a "/", the whole
        // item is the path.
        const std::size_t separator = item.rfind(kPlacementSeparator);
        const std::string storedPath = Trimmed(item.substr(0, separator));
        if (storedPath.empty())
            continue;
        if (scene.AddWorkpiece(ResolvePath(storedPath, workpieceFolder)) != 1)
            continue;
        const std::string placement = separator == std::string::npos ? "" : item.substr(separator + 1);
        // The scene may have named the new workpiece otherwise than its path, as it does for a
        // copy, so the name is taken from the end of its list. This holds only right after a
        // successful add.
        SetWorkpieceFromText(scene, scene.m_WorkpieceNames.back(), placement);
    }
}

int WorkpieceListText::SetWorkpieceFromText(CInventorLomarDocument& scene, const std::string& name,
                                            const std::string& values)
{
    kvshared::CTokenString<char> list(values, ',');
    double pose[6];
    // Missing numbers leave a usable placement: "10,20" gives the pose 10, 20, 0, 0, 0, 0 and the
    // scale 100, and an empty text gives the zero pose at full size.
    for (double& value : pose)
        value = NextNumber(list, 0);
    const double scale = NextNumber(list, kFullSize);
    kvmath::CTransformationMatrix transform;
    transform.SetPoseEuler(pose[0], pose[1], pose[2], pose[3], pose[4], pose[5]);
    const int placed = scene.SetWorkpieceTransform(name, transform);
    // The scale is set even when the transform was refused; the result is the transform's own, or
    // 0 when the scale fails.
    return scene.SetWorkpieceScale(name, scale) == 1 ? placed : 0;
}

std::string WorkpieceListText::ResolvePath(const std::string& storedPath, const std::string& folder)
{
    // A colon marks a path with a drive, such as "C:\parts\box.wrl", which stands by itself; any
    // other is resolved against the folder.
    if (storedPath.find(':') != std::string::npos)
        return platform::WindowsPath::toNative(storedPath).string();
    return platform::WindowsPath::toNative(storedPath, platform::WindowsPath::toNative(folder)).string();
}

std::string WorkpieceListText::MakeRelativePath(const std::string& path, const std::string& base)
{
    return platform::GetRelativePath(path, base);
}

void WorkpieceListText::AddNumberToken(kvshared::CTokenString<char>& list, double value)
{
    // A negative zero, as an unturned pose's angles come out, is written as the 0 it is.
    list.AddToken(platform::NumberText::formatThreeDigitExponent("%G", value == 0 ? 0.0 : value));
}

} // namespace kelvane
