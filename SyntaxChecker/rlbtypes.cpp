/*
 * Describes the library's own types and one persistent array as constant tables, and hands them
 * out as a single archive. The definitions name one another by text number, not by pointer, so a
 * record component or an alias reaches its type through the same number that the type's definition
 * carries. Only two functions here work on live values: one sets and gets semialinum objects, the
 * other fills ARRPER. rlb_type_archive registers the first before it returns the table, while the
 * second travels inside the array's definition.
 */
#include "SyntaxChecker/rlb.h"
#include "SyntaxChecker/rlbtext.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/real.h"

#include <cstring>

// The library's types beyond the semi-value num: types without value, a semi-value type over an alias, aliases,
// records of 3 to 9 components, and the persistent ARRPER. There are no semi-value types over pos or pose: the
// archive installer refuses a semi-value type whose base is a record.

namespace vq7 {

namespace {

// Text numbers of resource 3.
enum : int16_t {
    // These numbers must agree with the resource. The gaps at 60 and 63 belong to tool and weld,
    // whose numbers stand in rlbtext.h because other parts of the library use them too.
    TXT_HANDLE = 42,
    TXT_CHANNEL = 43,
    TXT_DEVICE = 44,
    TXT_SEMIALINUM = 45,
    TXT_ALINUM = 50,
    TXT_ALINUM2 = 51,
    TXT_ALIPOS = 52,
    TXT_ALIPOSE = 53,
    TXT_ALISEMIALINUM = 54,
    TXT_ALIALLTYPRCP = 55,
    TXT_TARGET = 61,
    TXT_SPEED = 62,
    TXT_SEAM = 64,
    TXT_EXTAX = 65,
    TXT_ROBAX = 66,
    TXT_ZONE = 67,
    TXT_LOAD = 68,
    TXT_FRAME = 69,
    TXT_PATH = 70,
    TXT_JOINT = 71,
    TXT_ALLTYPRCP = 72,
};

// Component names, shared by the records that have a component of that name.
enum : int16_t {
    // Only the first number is written out and the rest count up from it, so a name inserted in
    // the middle shifts all those after it away from their texts. From 400 the count reaches 410
    // at TXT_C_RACC, 411 is the shared speed, and TXT_C_CURRENT resumes at 412 and runs on to 445
    // at TXT_C_ALIX.
    TXT_C_TCP = 400,
    TXT_C_M,
    TXT_C_COG,
    TXT_C_P,
    TXT_C_O,
    TXT_C_C,
    TXT_C_EXT,
    TXT_C_TSPEED,
    TXT_C_TACC,
    TXT_C_RSPEED,
    TXT_C_RACC,
    // speed (RLB_TXT_SPEED) stands here, shared with weld's parameter
    TXT_C_CURRENT = RLB_TXT_SPEED + 1,
    TXT_C_VOLTAGE,
    TXT_C_WIRE,
    TXT_C_ARC,
    TXT_C_N,
    TXT_C_NAME,
    TXT_C_AX1,
    TXT_C_AX2,
    TXT_C_AX3,
    TXT_C_AX4,
    TXT_C_AX5,
    TXT_C_AX6,
    TXT_C_AX7,
    TXT_C_AX8,
    TXT_C_AX9,
    TXT_C_AX10,
    TXT_C_AX11,
    TXT_C_AX12,
    TXT_C_FINEP,
    TXT_C_PZONE,
    TXT_C_ZZONE,
    TXT_C_AOM,
    TXT_C_IX,
    TXT_C_UFRAME,
    TXT_C_OFRAME,
    TXT_C_ROBHOLD,
    TXT_C_UFPROG,
    TXT_C_UFMEC,
    TXT_C_ALIN,
    TXT_C_B,
    TXT_C_S,
    TXT_C_ALIP,
    TXT_C_X,
    TXT_C_ALIX,
};

// The semi-value num over an alias: the object holds the value and counts the sets and gets.
constexpr int32_t kSemialinumWord = 2;

// Layout of the memory behind one semialinum object. semialinumDef takes its size from this
// struct, so a new field enlarges the declared type as well.
struct CountedNum {
    float value;
    int32_t sets;
    int32_t gets;
};

// Moves a value between the caller's buffer, data->value, and the object, and counts the move in
// that object. An operation other than set or get leaves both untouched, logs an error without
// parameters and returns ERROR.
int semialinum_access(PGM_TASK* task, int operation, const REAL_SEMIVAL_DATA* data)
{
    auto* object = static_cast<CountedNum*>(data->object);
    if (operation == REAL_SEMIVAL_SET) {
        // Copied as bytes, so the buffer needs no float type or alignment; it must hold at least
        // the size of a float.
        memcpy(&object->value, data->value, sizeof object->value);
        ++object->sets;
        return OK;
    }
    if (operation == REAL_SEMIVAL_GET) {
        memcpy(data->value, &object->value, sizeof object->value);
        ++object->gets;
        return OK;
    }
    rlb_logmsg(task, PGM_ERRCAT_ERROR, RLB_MSG_ERROR, 0);
    return ERROR;
}

// Every element of ARRPER holds the product of its indexes.
constexpr int32_t kArrperRows = 3;
// Rows and columns serve both as the bounds of the filling loops and as the dimensions in
// arrperDef, so the two can't drift apart.
constexpr int32_t kArrperColumns = 4;

// Passed to the installer through arrperDef. Indexes start at 1 and the row comes first, so
// element {2, 3} gets 6 and the last one, {3, 4}, gets 12.
void arrper_products(PGM_TASK*, void* value)
{
    auto* array = static_cast<PGM_ARRVAL*>(value);
    for (int32_t row = 1; row <= kArrperRows; ++row) {
        for (int32_t column = 1; column <= kArrperColumns; ++column) {
            const int32_t indexes[] = {row, column};
            // The product is converted to float because the elements are num; sizeof product then
            // gives the size of one whole element, written from offset 0.
            const auto product = static_cast<float>(row * column);
            real_iktsetarrval(array, indexes, sizeof product, 0, &product);
        }
    }
}

// The three types without value differ only in name: 4 bytes each, with zeros in the places where
// semialinumDef puts its base type and its access number.
const PGM_SYMDEF_ATOMIC handleDef{TXT_HANDLE, 4, PGM_SYMVALTYP_NONVAL, 0, 0, 0, "rlbhandle"};
const PGM_SYMDEF_ATOMIC channelDef{TXT_CHANNEL, 4, PGM_SYMVALTYP_NONVAL, 0, 0, 0, "rlbchannel"};
const PGM_SYMDEF_ATOMIC deviceDef{TXT_DEVICE, 4, PGM_SYMVALTYP_NONVAL, 0, 0, 0, "rlbdevice"};
// The base is the alias alinum, not num itself. kSemialinumWord ties the type to its access
// function and must be the number under which rlb_type_archive installs semialinum_access.
const PGM_SYMDEF_ATOMIC semialinumDef{TXT_SEMIALINUM,   sizeof(CountedNum), PGM_SYMVALTYP_SEMIVAL, TXT_ALINUM,
                                      kSemialinumWord, 0,                   "semialinum"};

// In an alias the type it stands for comes first and its own name second, the reverse of the order
// a reader may expect.
const PGM_SYMDEF_ALIAS alinumDef{RLB_TXT_NUM, TXT_ALINUM, 0, "alinum"};
const PGM_SYMDEF_ALIAS alinum2Def{RLB_TXT_NUM, TXT_ALINUM2, 0, "alinum2"};
const PGM_SYMDEF_ALIAS aliposDef{RLB_TXT_POS, TXT_ALIPOS, 0, "alipos"};
const PGM_SYMDEF_ALIAS aliposeDef{RLB_TXT_POSE, TXT_ALIPOSE, 0, "alipose"};
// An alias of a semi-value type, so it has to follow semialinumDef in the archive, apart from the
// other aliases.
const PGM_SYMDEF_ALIAS alisemialinumDef{TXT_SEMIALINUM, TXT_ALISEMIALINUM, 0, "alisemialinum"};
// An alias of a whole record; its entry stands after alltyprcp, near the end of the archive.
const PGM_SYMDEF_ALIAS alialltyprcpDef{TXT_ALLTYPRCP, TXT_ALIALLTYPRCP, 0, "alialltyprcp"};

// A component gives its type's number first, then the number of its name, then the name as text.
// The order of the list is the order of the components in the record.
const PGM_SYMDEF_COMPONENT toolParts[] = {{RLB_TXT_POSE, TXT_C_TCP, "tcp"}, {RLB_TXT_NUM, TXT_C_M, "m"},
                                          {RLB_TXT_POS, TXT_C_COG, "cog"}};
const PGM_SYMDEF_COMPONENT targetParts[] = {{RLB_TXT_POS, TXT_C_P, "p"},
                                            {RLB_TXT_ORIENT, TXT_C_O, "o"},
                                            {RLB_TXT_NUM, TXT_C_C, "c"},
                                            {RLB_TXT_NUM, TXT_C_EXT, "ext"}};
const PGM_SYMDEF_COMPONENT speedParts[] = {{RLB_TXT_NUM, TXT_C_TSPEED, "tspeed"},
                                           {RLB_TXT_NUM, TXT_C_TACC, "tacc"},
                                           {RLB_TXT_NUM, TXT_C_RSPEED, "rspeed"},
                                           {RLB_TXT_NUM, TXT_C_RACC, "racc"}};
// The speed component uses the shared number from rlbtext.h, which is why the local list skips
// 411.
const PGM_SYMDEF_COMPONENT weldParts[] = {{RLB_TXT_NUM, RLB_TXT_SPEED, "speed"},
                                          {RLB_TXT_NUM, TXT_C_CURRENT, "current"},
                                          {RLB_TXT_NUM, TXT_C_VOLTAGE, "voltage"},
                                          {RLB_TXT_NUM, TXT_C_WIRE, "wire"},
                                          {RLB_TXT_BOOL, TXT_C_ARC, "arc"}};
const PGM_SYMDEF_COMPONENT seamParts[] = {{RLB_TXT_NUM, TXT_C_N, "n"}, {RLB_TXT_POS, TXT_C_P, "p"},
                                          {RLB_TXT_STRING, TXT_C_NAME, "name"}};
// Takes up the axis names where rlbrobax ends, at ax7; rlbjoint spans both groups with ax1 to ax8.
// All three use the same text numbers for the same axis.
const PGM_SYMDEF_COMPONENT extaxParts[] = {{RLB_TXT_NUM, TXT_C_AX7, "ax7"},   {RLB_TXT_NUM, TXT_C_AX8, "ax8"},
                                           {RLB_TXT_NUM, TXT_C_AX9, "ax9"},   {RLB_TXT_NUM, TXT_C_AX10, "ax10"},
                                           {RLB_TXT_NUM, TXT_C_AX11, "ax11"}, {RLB_TXT_NUM, TXT_C_AX12, "ax12"}};
const PGM_SYMDEF_COMPONENT robaxParts[] = {{RLB_TXT_NUM, TXT_C_AX1, "ax1"}, {RLB_TXT_NUM, TXT_C_AX2, "ax2"},
                                           {RLB_TXT_NUM, TXT_C_AX3, "ax3"}, {RLB_TXT_NUM, TXT_C_AX4, "ax4"},
                                           {RLB_TXT_NUM, TXT_C_AX5, "ax5"}, {RLB_TXT_NUM, TXT_C_AX6, "ax6"}};
const PGM_SYMDEF_COMPONENT zoneParts[] = {{RLB_TXT_BOOL, TXT_C_FINEP, "finep"},
                                          {RLB_TXT_NUM, TXT_C_PZONE, "pzone"},
                                          {RLB_TXT_NUM, TXT_C_ZZONE, "zzone"}};
const PGM_SYMDEF_COMPONENT loadParts[] = {{RLB_TXT_NUM, TXT_C_M, "m"},
                                          {RLB_TXT_POS, TXT_C_COG, "cog"},
                                          {RLB_TXT_ORIENT, TXT_C_AOM, "aom"},
                                          {RLB_TXT_NUM, TXT_C_IX, "ix"}};
// Mixes two nested records of type pose with flags and a string, unlike the purely numeric
// rlbspeed and rlbrobax.
const PGM_SYMDEF_COMPONENT frameParts[] = {{RLB_TXT_POSE, TXT_C_UFRAME, "uframe"},
                                           {RLB_TXT_POSE, TXT_C_OFRAME, "oframe"},
                                           {RLB_TXT_BOOL, TXT_C_ROBHOLD, "robhold"},
                                           {RLB_TXT_BOOL, TXT_C_UFPROG, "ufprog"},
                                           {RLB_TXT_STRING, TXT_C_UFMEC, "ufmec"}};
// Borrows its component names from rlbtarget, rlbseam, rlbweld and rlbspeed; a name may recur in
// different records since it is only a text number.
const PGM_SYMDEF_COMPONENT pathParts[] = {{RLB_TXT_NUM, TXT_C_N, "n"},           {RLB_TXT_POS, TXT_C_P, "p"},
                                          {RLB_TXT_ORIENT, TXT_C_O, "o"},        {RLB_TXT_NUM, RLB_TXT_SPEED, "speed"},
                                          {RLB_TXT_NUM, TXT_C_CURRENT, "current"}, {RLB_TXT_NUM, TXT_C_TSPEED, "tspeed"},
                                          {RLB_TXT_NUM, TXT_C_TACC, "tacc"}};
const PGM_SYMDEF_COMPONENT jointParts[] = {{RLB_TXT_NUM, TXT_C_AX1, "ax1"}, {RLB_TXT_NUM, TXT_C_AX2, "ax2"},
                                           {RLB_TXT_NUM, TXT_C_AX3, "ax3"}, {RLB_TXT_NUM, TXT_C_AX4, "ax4"},
                                           {RLB_TXT_NUM, TXT_C_AX5, "ax5"}, {RLB_TXT_NUM, TXT_C_AX6, "ax6"},
                                           {RLB_TXT_NUM, TXT_C_AX7, "ax7"}, {RLB_TXT_NUM, TXT_C_AX8, "ax8"}};
// One component of each value type and of each alias of one.
const PGM_SYMDEF_COMPONENT alltypParts[] = {{RLB_TXT_NUM, TXT_C_N, "n"},         {TXT_ALINUM, TXT_C_ALIN, "alin"},
                                            {RLB_TXT_BOOL, TXT_C_B, "b"},        {RLB_TXT_STRING, TXT_C_S, "s"},
                                            {RLB_TXT_POS, TXT_C_P, "p"},         {TXT_ALIPOS, TXT_C_ALIP, "alip"},
                                            {RLB_TXT_ORIENT, TXT_C_O, "o"},      {RLB_TXT_POSE, TXT_C_X, "x"},
                                            {TXT_ALIPOSE, TXT_C_ALIX, "alix"}};

// Takes the component count from the array itself, so adding a component to a list needs no second
// change. For toolParts Count is 3.
template <size_t Count>
constexpr PGM_SYMDEF_RECORD record(int16_t name, const PGM_SYMDEF_COMPONENT (&parts)[Count], const char* fixedName)
{
    // Only the address of the list is stored, so the list must live as long as the definition; the
    // arrays above do, being at namespace scope.
    return {name, parts, static_cast<int16_t>(Count), 0, fixedName};
}

const PGM_SYMDEF_RECORD toolDef = record(RLB_TXT_TOOL, toolParts, "rlbtool");
const PGM_SYMDEF_RECORD targetDef = record(TXT_TARGET, targetParts, "rlbtarget");
const PGM_SYMDEF_RECORD speedDef = record(TXT_SPEED, speedParts, "rlbspeed");
const PGM_SYMDEF_RECORD weldDef = record(RLB_TXT_WELD, weldParts, "rlbweld");
const PGM_SYMDEF_RECORD seamDef = record(TXT_SEAM, seamParts, "rlbseam");
const PGM_SYMDEF_RECORD extaxDef = record(TXT_EXTAX, extaxParts, "rlbextax");
const PGM_SYMDEF_RECORD robaxDef = record(TXT_ROBAX, robaxParts, "rlbrobax");
const PGM_SYMDEF_RECORD zoneDef = record(TXT_ZONE, zoneParts, "rlbzone");
const PGM_SYMDEF_RECORD loadDef = record(TXT_LOAD, loadParts, "rlbload");
const PGM_SYMDEF_RECORD frameDef = record(TXT_FRAME, frameParts, "rlbframe");
const PGM_SYMDEF_RECORD pathDef = record(TXT_PATH, pathParts, "rlbpath");
const PGM_SYMDEF_RECORD jointDef = record(TXT_JOINT, jointParts, "rlbjoint");
// The largest record, with nine components; three of them have alias types, so those aliases must
// be installed before it.
const PGM_SYMDEF_RECORD alltypDef = record(TXT_ALLTYPRCP, alltypParts, "alltyprcp");

// Two dimensions of 3 and 4, so twelve num elements; the third extent is unused and stays 0.
const PGM_SYMDEF_DATA arrperDef{RLB_TXT_NUM, 2, {kArrperRows, kArrperColumns, 0}, "ARRPER", arrper_products, 0, 0};

// Aliases come before the records and semi-value types that name them.
const PGM_SYMDEF_ENTRY typeArchive[] = {
    {PGM_SYMDEF_VERSION, "6"},
    {PGM_SYMDEF_PRV, &handleDef},
    {PGM_SYMDEF_PRV, &channelDef},
    {PGM_SYMDEF_PRV, &deviceDef},
    {PGM_SYMDEF_ALI, &alinumDef},
    {PGM_SYMDEF_ALI, &alinum2Def},
    {PGM_SYMDEF_ALI, &aliposDef},
    {PGM_SYMDEF_ALI, &aliposeDef},
    {PGM_SYMDEF_PRV, &semialinumDef},
    {PGM_SYMDEF_ALI, &alisemialinumDef},
    {PGM_SYMDEF_REC, &toolDef},
    {PGM_SYMDEF_REC, &targetDef},
    {PGM_SYMDEF_REC, &speedDef},
    {PGM_SYMDEF_REC, &weldDef},
    {PGM_SYMDEF_REC, &seamDef},
    {PGM_SYMDEF_REC, &extaxDef},
    {PGM_SYMDEF_REC, &robaxDef},
    {PGM_SYMDEF_REC, &zoneDef},
    {PGM_SYMDEF_REC, &loadDef},
    {PGM_SYMDEF_REC, &frameDef},
    {PGM_SYMDEF_REC, &pathDef},
    {PGM_SYMDEF_REC, &jointDef},
    {PGM_SYMDEF_REC, &alltypDef},
    {PGM_SYMDEF_ALI, &alialltyprcpDef},
    {PGM_SYMDEF_PER, &arrperDef},
    {PGM_SYMDEF_END, nullptr},
};

} // namespace

// Returns a pointer to the constant table, which the caller must not free. The table ends with a
// PGM_SYMDEF_END entry, so no length is passed along.
const PGM_SYMDEF_ENTRY* rlb_type_archive()
{
    // Done before the archive is handed out, so that the access function is already registered
    // when semialinum gets installed from it.
    real_semival_install(kSemialinumWord, semialinum_access);
    return typeArchive;
}

} // namespace vq7
