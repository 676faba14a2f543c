#pragma once
// The images of the characters and of Coin's markers that the scene's names and markers are drawn with, in one
// texture of each GL context: a name or a marker is then a few textured quads, and a routine's names and markers
// one draw call, where a bitmap each (glBitmap) made them a raster call a character.

#include <Inventor/SbVec2s.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class SoState;

namespace kelvane {

class GlyphAtlas {
public:
    // Where a glyph's image lies in the texture (texels) and how it is placed at its origin (pixels): its image's
    // lower left corner stands offset from the origin; the next character's origin advance pixels to the right.
    // A glyph of no width has no image.
    struct Glyph {
        std::int16_t left = 0;
        std::int16_t bottom = 0;
        std::int16_t width = 0;
        std::int16_t height = 0;
        std::int16_t offsetX = 0;
        std::int16_t offsetY = 0;
        std::int16_t advance = 0;
    };

    static const GlyphAtlas& Instance();

    // A character without an image of its own (outside printable ASCII) is drawn as nothing, with its advance.
    const Glyph& Character(unsigned char character) const;
    // Coin's marker of that index (SoMarkerSet::MarkerType), centred on its point; an unknown index as nothing.
    const Glyph& Marker(int markerIndex) const;
    int TextWidth(const char* text) const;
    // Pixels from one line of a text to the next.
    int LineHeight() const { return m_lineHeight; }
    SbVec2s TextureSize() const { return {std::int16_t(kTextureWidth), std::int16_t(m_textureHeight)}; }

    // Binds the atlas's texture of the state's GL context, made the first time that context asks.
    void Bind(SoState* state) const;

private:
    static constexpr int kTextureWidth = 512;
    static constexpr int kFirstCharacter = 32;
    static constexpr int kLastCharacter = 126;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    class Packer;
    void AddCharacters(Packer& packer);
    void AddMarkers(Packer& packer);
    static void PlaceCropped(Packer& packer, Glyph& glyph, const std::vector<std::uint8_t>& image);
    static void ForgetContext(std::uint32_t context, void* closure);

    std::array<Glyph, 256> m_characters{};
    std::vector<Glyph> m_markers;
    Glyph m_nothing;
    int m_lineHeight = 0;
    int m_textureHeight = 0;
    // One alpha byte a texel, row 0 at the bottom as GL reads it.
    std::vector<std::uint8_t> m_texels;
    mutable std::map<std::uint32_t, unsigned> m_textures;
};

} // namespace kelvane
