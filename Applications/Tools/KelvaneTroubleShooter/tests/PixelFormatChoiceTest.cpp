/*
 * Runs the format choice on small tables, one named case per rule, and compares the returned text.
 * Each row gives number, flags, pixel type and colour bits in the field order of
 * PixelFormatDescription, so reordering those fields would change what the tables mean.
 */
#include "Applications/Tools/KelvaneTroubleShooter/GenericPixelFormatChoice.h"

#include <gtest/gtest.h>

namespace troubleshooter {
namespace {

// Exactly the flags a candidate must have; the cases add to them or leave one out.
constexpr DWORD kGeneric = PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT;
constexpr DWORD kGenericDouble = kGeneric | PFD_DOUBLEBUFFER;

struct ChoiceCase {
    const char* name;
    std::vector<PixelFormatDescription> formats;
    const char* chosen;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for the parameter, so it
// has to stay in the namespace of ChoiceCase.
void PrintTo(const ChoiceCase& choice, std::ostream* out)
{
    *out << choice.name;
}

class Choices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, PickTheBestGenericFormat)
{
    EXPECT_EQ(GenericPixelFormatChoice::ChooseGenericPixelFormat(GetParam().formats), GetParam().chosen);
}

// In the first case format 1 leads with 32 bits, 2 takes over as the first double-buffered one, 3
// is refused as single-buffered and 4 as no deeper than 24. In NonCandidatesAreLeftOut formats 1
// to 4 each miss one condition of isCandidate and would beat format 5 if that condition were
// dropped.
INSTANTIATE_TEST_SUITE_P(GenericPixelFormat, Choices, testing::Values(
    ChoiceCase{"DoubleBufferingWinsOverDepth",
               {{1, kGeneric, PFD_TYPE_RGBA, 32}, {2, kGenericDouble, PFD_TYPE_RGBA, 24},
                {3, kGeneric, PFD_TYPE_RGBA, 32}, {4, kGenericDouble, PFD_TYPE_RGBA, 24}},
               "2"},
    ChoiceCase{"EqualDepthsKeepTheLowerNumber",
               {{9, kGenericDouble, PFD_TYPE_RGBA, 24}, {5, kGenericDouble, PFD_TYPE_RGBA, 24}}, "5"},
    ChoiceCase{"ALaterDeeperDoubleBufferedOneReplaces",
               {{1, kGenericDouble, PFD_TYPE_RGBA, 16}, {2, kGenericDouble, PFD_TYPE_RGBA, 24}}, "2"},
    ChoiceCase{"TheFirstDoubleBufferedOneWinsWhateverItsDepth",
               {{1, kGeneric, PFD_TYPE_RGBA, 32}, {2, kGenericDouble, PFD_TYPE_RGBA, 8}}, "2"},
    ChoiceCase{"TheDeepestSingleBufferedOneWithoutDoubleBuffering",
               {{1, kGeneric, PFD_TYPE_RGBA, 16}, {2, kGeneric, PFD_TYPE_RGBA, 24}, {3, kGeneric, PFD_TYPE_RGBA, 24}},
               "2"},
    ChoiceCase{"NonCandidatesAreLeftOut",
               {{1, kGenericDouble | PFD_GENERIC_ACCELERATED, PFD_TYPE_RGBA, 24},
                {2, kGenericDouble, PFD_TYPE_COLORINDEX, 24},
                {3, PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 24},
                {4, PFD_GENERIC_FORMAT | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 24},
                {5, kGeneric, PFD_TYPE_RGBA, 16}},
               "5"},
    ChoiceCase{"NoCandidateGivesMinusOne", {{1, PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, 24}}, "-1"},
    ChoiceCase{"NoFormatGivesMinusOne", {}, "-1"}));

} // namespace
} // namespace troubleshooter
