/*
 * Sets up a move whose single point is argument 0, so that with 4 arguments the speed is 1, the
 * zone 2 and the tool 3.
 */
#include "Shared/LomarModel/CLomar_MoveL.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

namespace {
constexpr int kMoveLToPointIndex = 0;
constexpr int kMoveLArguments = 4;
} // namespace

CLomar_MoveL::CLomar_MoveL() : CLomar_MoveL(LomarItemType::kMoveL, "MoveL", kMoveLArguments)
{
}

CLomar_MoveL::CLomar_MoveL(int type, const std::string& keyword, int argumentCount)
    : CLomar_Move(type, keyword, argumentCount, kMoveLToPointIndex)
{
}

std::string CLomar_MoveL::FormatFields() const
{
    return FormatMoveText();
}

} // namespace kelvane
