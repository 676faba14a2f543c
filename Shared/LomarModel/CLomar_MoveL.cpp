#include "Shared/LomarModel/CLomar_MoveL.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

namespace {
constexpr int kToPointIndex = 0;
constexpr int kMoveArguments = 4;
} // namespace

CLomar_MoveL::CLomar_MoveL() : CLomar_MoveL(LomarItemType::kMoveL, "MoveL", kMoveArguments)
{
}

CLomar_MoveL::CLomar_MoveL(int type, const std::string& keyword, int argumentCount)
    : CLomar_Move(type, keyword, argumentCount, kToPointIndex)
{
}

std::string CLomar_MoveL::FormatFields() const
{
    return FormatMoveText();
}

} // namespace kelvane
