/*
 * Compares the icon-sharing style with a plain Fusion style made beside it. Equal cache keys show
 * that a stored icon was served again, and equal rendered images show that it is the right
 * picture. Both tests call application() first, because styles and pixmaps need a living
 * QApplication.
 */
#include "Platform/Ui/SharedIconStyle.h"
#include "Platform/Ui/tests/TestApplication.h"

#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace {

QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

TEST(SharedIconStyle, ServesEachIconOnceAndKeepsTheDirectionsApart)
{
    platform_test::application();
    QStyle* plain = QStyleFactory::create("Fusion");
    platform::SharedIconStyle style(QStyleFactory::create("Fusion"));
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;

    const QIcon first = style.standardIcon(QStyle::SP_ArrowBack, &leftToRight);
    EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowBack, &leftToRight).cacheKey(), first.cacheKey());
    EXPECT_EQ(imageOf(first), imageOf(plain->standardIcon(QStyle::SP_ArrowBack, &leftToRight)));
    // The mirrored arrow is another picture, not the one asked for first.
    const QIcon mirrored = style.standardIcon(QStyle::SP_ArrowBack, &rightToLeft);
    EXPECT_NE(mirrored.cacheKey(), first.cacheKey());
    EXPECT_EQ(imageOf(mirrored), imageOf(plain->standardIcon(QStyle::SP_ArrowBack, &rightToLeft)));
    // QStyleFactory leaves the style to its caller, so the one made for comparison is deleted
    // here.
    delete plain;
}

TEST(SharedIconStyle, IsPutInFrontOfTheApplicationStyleOnce)
{
    platform_test::application();
    platform::SharedIconStyle::install();
    QStyle* installed = QApplication::style();
    // The second call must change nothing: a style wrapped once more would be another object, and
    // the pointers would differ.
    platform::SharedIconStyle::install();
    EXPECT_EQ(QApplication::style(), installed);
    EXPECT_NE(dynamic_cast<platform::SharedIconStyle*>(installed), nullptr);
}

} // namespace
