#pragma once
// The text in which the factory files keep a program's workpieces: items "path/x,y,z,rx,ry,rz,scale" joined by
// "|", the translation in millimetres, the angles as the pose's Euler angles give them and the scale in percent.
// A path in the workpiece folder is written relative to it; stored paths use backslashes.

#include "Shared/TokenString/CTokenString.h"

#include <string>

namespace kelvane {

class CInventorLomarDocument;

class WorkpieceListText {
public:
    static std::string GetWorkpieceListText(const CInventorLomarDocument& scene, const std::string& workpieceFolder);
    // Six zeros for the pose of a workpiece without a transform.
    static std::string GetWorkpiecePlacementText(const CInventorLomarDocument& scene, const std::string& name);
    // Every item whose file loads is placed; missing numbers keep the file's own place and size.
    static void LoadWorkpiecesFromText(CInventorLomarDocument& scene, const std::string& text,
                                       const std::string& workpieceFolder);
    // The transform's result, or 0 when the scale could not be set.
    static int SetWorkpieceFromText(CInventorLomarDocument& scene, const std::string& name,
                                    const std::string& values);
    // A stored path as a file to open: one without a drive colon that is not absolute lies in the folder.
    static std::string ResolvePath(const std::string& storedPath, const std::string& folder);
    // The path below the base (compared without case) without a leading separator, else unchanged.
    static std::string MakeRelativePath(const std::string& path, const std::string& base);
    static void AddNumberToken(kvshared::CTokenString<char>& list, double value);
};

} // namespace kelvane
