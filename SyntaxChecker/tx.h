#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdint>

// The text database: message and name texts, addressed by resource and index, loaded from message text files into
// packages (one per language) inside one caller-supplied block.

namespace vq7 {

// Room for ten packages whatever their number.
constexpr int TX_MAXPACKAGES = 10;

// Resource and index numbers of the files are below this.
constexpr int32_t TX_MAXNUMBER = 30000;

// Names of named resources are texts of this resource, indexed from 29998 down.
constexpr int32_t TX_NAMERESOURCE = 29999;
constexpr int32_t TX_FIRSTNAMEDRESOURCE = 29998;

// A line is read in pieces of at most 639 characters, and a text holds at most as many.
constexpr int TX_MAXTEXT = 639;

// Positions are offsets from the block's start, so that every user of the block can attach wherever it is mapped.
struct TX_PACKAGE {
    uint32_t used;
    uint32_t hashOffset;
    uint32_t textOffset;
    uint32_t count;
};

struct TX_CONTROL {
    uint16_t current;
    uint16_t packages;
    uint16_t slots;
    uint32_t hashSize;
    uint32_t textSize;
    int32_t nextName;
    TX_PACKAGE package[TX_MAXPACKAGES];
};

// The key of a text: the resource in the upper half, the index sign-extended below it.
int32_t tx_key(int16_t resource, int16_t index);

VQ7_EXPORT const char* tx_version();
VQ7_EXPORT int tx_init(int attach, void* block, uint32_t blockSize, int packages, int slots);
VQ7_EXPORT int tx_connect();
// Forgets the text database's block, so that its owner may release it.
void tx_release();
VQ7_EXPORT int tx_switch(int package);
VQ7_EXPORT int tx_load(const char* fileName, int package);
VQ7_EXPORT int tx_unload(int package);
VQ7_EXPORT const char* tx_get(int16_t resource, int16_t index);
VQ7_EXPORT const char* tx_get_package(int16_t resource, int16_t index, int package);
VQ7_EXPORT int16_t tx_get_res(const char* name);
VQ7_EXPORT int tx_show();

} // namespace vq7
