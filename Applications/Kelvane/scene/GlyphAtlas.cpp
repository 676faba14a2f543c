#include "Applications/Kelvane/scene/GlyphAtlas.h"

#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/misc/SoContextHandler.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/system/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <bit>

namespace kelvane {

namespace {

// Coin draws its names at about this size; the names keep their old size on the screen.
constexpr int kTextPixels = 12;
// A texel whose coverage is below half stays empty: the names are drawn without blending, as bitmaps were.
constexpr int kCoveredAlpha = 128;
// Room round each image, so that no quad samples its neighbour.
constexpr int kGap = 1;

} // namespace

// Places images left to right in rows of the texture's width, each row as high as its highest image.
class GlyphAtlas::Packer {
public:
    explicit Packer(std::vector<std::uint8_t>& texels) : m_texels(texels) {}

    // The glyph's place, with its image (width x height alpha bytes, bottom row first) copied there.
    void Place(Glyph& glyph, const std::vector<std::uint8_t>& image)
    {
        if (m_x + glyph.width + kGap > kTextureWidth) {
            m_y += m_rowHeight + kGap;
            m_x = 0;
            m_rowHeight = 0;
        }
        glyph.left = std::int16_t(m_x);
        glyph.bottom = std::int16_t(m_y);
        const std::size_t needed = std::size_t(m_y + glyph.height + kGap) * kTextureWidth;
        if (m_texels.size() < needed)
            m_texels.resize(needed, 0);
        for (int row = 0; row < glyph.height; ++row)
            std::copy_n(image.begin() + row * glyph.width, glyph.width,
                        m_texels.begin() + (m_y + row) * kTextureWidth + m_x);
        m_x += glyph.width + kGap;
        m_rowHeight = std::max(m_rowHeight, int(glyph.height));
    }

    // Rows of a power of two, as every GL takes a texture.
    int Height() const { return int(std::bit_ceil(unsigned(std::max(m_y + m_rowHeight + kGap, 1)))); }

private:
    std::vector<std::uint8_t>& m_texels;
    int m_x = 0;
    int m_y = 0;
    int m_rowHeight = 0;
};

const GlyphAtlas& GlyphAtlas::Instance()
{
    static const GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas()
{
    Packer packer(m_texels);
    AddCharacters(packer);
    AddMarkers(packer);
    m_textureHeight = packer.Height();
    m_texels.resize(std::size_t(m_textureHeight) * kTextureWidth, 0);
    SoContextHandler::addContextDestructionCallback(ForgetContext, this);
}

GlyphAtlas::~GlyphAtlas()
{
    SoContextHandler::removeContextDestructionCallback(ForgetContext, this);
}

// The characters as the application's font draws them, without smoothing: each texel is in or out, as a bitmap's.
void GlyphAtlas::AddCharacters(Packer& packer)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(kTextPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    m_lineHeight = metrics.height();
    const int cellWidth = metrics.maxWidth() + 2 * metrics.height();
    const int cellHeight = metrics.height();
    for (int character = kFirstCharacter; character <= kLastCharacter; ++character) {
        QImage cell(cellWidth, cellHeight, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        const int originX = metrics.height();
        {
            QPainter painter(&cell);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(originX, metrics.ascent(), QString(QChar(character)));
        }
        Glyph& glyph = m_characters[std::size_t(character)];
        glyph.width = std::int16_t(cellWidth);
        glyph.height = std::int16_t(cellHeight);
        glyph.offsetX = std::int16_t(-originX);
        glyph.offsetY = std::int16_t(-metrics.descent());
        glyph.advance = std::int16_t(metrics.horizontalAdvance(QChar(character)));
        std::vector<std::uint8_t> image(std::size_t(cellWidth) * cellHeight);
        for (int row = 0; row < cellHeight; ++row)
            for (int column = 0; column < cellWidth; ++column)
                image[std::size_t(row) * cellWidth + column] =
                    qAlpha(cell.pixel(column, cellHeight - 1 - row)) >= kCoveredAlpha ? 255 : 0;
        PlaceCropped(packer, glyph, image);
    }
    for (int character = 0; character < 256; ++character)
        if (character < kFirstCharacter || character > kLastCharacter)
            m_characters[std::size_t(character)].advance = m_characters[' '].advance;
}

// Coin's own marker bitmaps, rows bottom first, bits most significant first unless Coin says otherwise.
void GlyphAtlas::AddMarkers(Packer& packer)
{
    m_markers.resize(std::size_t(SoMarkerSet::getNumDefinedMarkers()));
    for (int index = 0; index < int(m_markers.size()); ++index) {
        SbVec2s size;
        const unsigned char* bytes = nullptr;
        SbBool lsbFirst = FALSE;
        if (!SoMarkerSet::getMarker(index, size, bytes, lsbFirst) || bytes == nullptr)
            continue;
        Glyph& glyph = m_markers[std::size_t(index)];
        glyph.width = size[0];
        glyph.height = size[1];
        glyph.offsetX = std::int16_t(-(size[0] / 2));
        glyph.offsetY = std::int16_t(-(size[1] / 2));
        const int rowBytes = (size[0] + 7) / 8;
        std::vector<std::uint8_t> image(std::size_t(size[0]) * size[1]);
        for (int row = 0; row < size[1]; ++row)
            for (int column = 0; column < size[0]; ++column) {
                const unsigned char byte = bytes[row * rowBytes + column / 8];
                const int bit = lsbFirst ? column % 8 : 7 - column % 8;
                image[std::size_t(row) * size[0] + column] = (byte >> bit) & 1 ? 255 : 0;
            }
        PlaceCropped(packer, glyph, image);
    }
}

// The glyph's quad covers only the image's covered texels: every pixel of a quad costs the software renderer a
// texture lookup, and a character's cell is several times its ink. A blank image (a space) gets no quad at all.
void GlyphAtlas::PlaceCropped(Packer& packer, Glyph& glyph, const std::vector<std::uint8_t>& image)
{
    int left = glyph.width;
    int right = -1;
    int bottom = glyph.height;
    int top = -1;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (image[std::size_t(row) * glyph.width + column] != 0) {
                left = std::min(left, column);
                right = std::max(right, column);
                bottom = std::min(bottom, row);
                top = std::max(top, row);
            }
    if (right < 0) {
        glyph.width = 0;
        glyph.height = 0;
        return;
    }
    std::vector<std::uint8_t> cropped;
    for (int row = bottom; row <= top; ++row)
        cropped.insert(cropped.end(), image.begin() + row * glyph.width + left,
                       image.begin() + row * glyph.width + right + 1);
    glyph.offsetX = std::int16_t(glyph.offsetX + left);
    glyph.offsetY = std::int16_t(glyph.offsetY + bottom);
    glyph.width = std::int16_t(right - left + 1);
    glyph.height = std::int16_t(top - bottom + 1);
    packer.Place(glyph, cropped);
}

const GlyphAtlas::Glyph& GlyphAtlas::Character(unsigned char character) const
{
    return m_characters[character];
}

const GlyphAtlas::Glyph& GlyphAtlas::Marker(int markerIndex) const
{
    return markerIndex >= 0 && markerIndex < int(m_markers.size()) ? m_markers[std::size_t(markerIndex)] : m_nothing;
}

int GlyphAtlas::TextWidth(const char* text) const
{
    int width = 0;
    for (const char* character = text; *character != '\0'; ++character)
        width += Character(static_cast<unsigned char>(*character)).advance;
    return width;
}

void GlyphAtlas::Bind(SoState* state) const
{
    const std::uint32_t context = SoGLCacheContextElement::get(state);
    auto found = m_textures.find(context);
    if (found != m_textures.end()) {
        glBindTexture(GL_TEXTURE_2D, found->second);
        return;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kTextureWidth, m_textureHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 m_texels.data());
    glPopClientAttrib();
    m_textures.emplace(context, texture);
}

// Coin makes the closing context current before it tells of it.
void GlyphAtlas::ForgetContext(std::uint32_t context, void* closure)
{
    auto* atlas = static_cast<GlyphAtlas*>(closure);
    auto found = atlas->m_textures.find(context);
    if (found == atlas->m_textures.end())
        return;
    glDeleteTextures(1, &found->second);
    atlas->m_textures.erase(found);
}

} // namespace kelvane
