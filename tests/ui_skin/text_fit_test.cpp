// Texts fitted to the room their controls give them: the room left by the controls stacked in
// front, and the font that makes a text fit it.
#include "ui/skin/text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace cs {
namespace {

// A caption right-aligned against its box, as the calculator panel has them, with a box of another
// column lying over its left part.
class RoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel.resize(400, 100);
        caption = new QLabel(QStringLiteral("Deck Clearance"), &panel);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(10, 10, 290, 25);
        box = new QLineEdit(&panel); // created later: stacked in front of the caption
        box->setGeometry(100, 8, 65, 28);
    }
    QWidget panel;
    QLabel* caption = nullptr;
    QLineEdit* box = nullptr;
};

TEST_F(RoomTest, ABoxInFrontTakesTheCaptionsRoomFromTheLeft) {
    // The pixels from the first right of the box (165) to the caption's end (before 300).
    EXPECT_EQ(TextRoom(caption), 300 - 165);
}

TEST_F(RoomTest, AHiddenBoxOrOneBehindTakesNothing) {
    box->hide();
    EXPECT_EQ(TextRoom(caption), 290);
    box->show();
    box->lower(); // now behind the caption
    EXPECT_EQ(TextRoom(caption), 290);
}

TEST_F(RoomTest, ALeftAlignedTextLosesTheRoomRightOfIt) {
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setGeometry(200, 8, 65, 28);
    EXPECT_EQ(TextRoom(caption), 200 - 10);
}

TEST_F(RoomTest, TheFontShrinksUntilTheTextFitsAndNoFurther) {
    const int room = TextRoom(caption);
    FitFontToRoom(caption, caption->text(), 30, room);
    const int fitted = caption->font().pixelSize();
    EXPECT_LT(fitted, 30);
    EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), room);
    QFont larger = caption->font();
    larger.setPixelSize(fitted + 1);
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(caption->text()), room);

    // A text that fits keeps the designed size; one that cannot fit stops at the smallest size.
    FitFontToRoom(caption, QStringLiteral("0."), 16, room);
    EXPECT_EQ(caption->font().pixelSize(), 16);
    FitFontToRoom(caption, QString(200, QLatin1Char('8')), 16, room, 9);
    EXPECT_EQ(caption->font().pixelSize(), 9);
}

// Measurements are remembered by font and text: fonts that differ in any one property, measured
// one after the other, each get their own width, and each is the width QFontMetrics gives.
TEST(TextWidth, EachFontAndTextIsMeasuredAsQFontMetricsMeasuresIt) {
    QFont base;
    base.setFamily(QStringLiteral("DejaVu Sans"));
    base.setPixelSize(16);
    const struct {
        const char* what;
        std::function<void(QFont&)> change;
    } cases[] = {
        {"as it is", [](QFont&) {}},
        {"bold", [](QFont& f) { f.setBold(true); }},
        {"one pixel smaller", [](QFont& f) { f.setPixelSize(15); }},
        {"italic", [](QFont& f) { f.setItalic(true); }},
        {"letter spacing", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 2); }},
        {"condensed", [](QFont& f) { f.setStretch(QFont::Condensed); }},
        {"another family", [](QFont& f) { f.setFamily(QStringLiteral("DejaVu Sans Mono")); }},
    };
    const QString texts[] = {QStringLiteral("Compression Ratio"), QStringLiteral("Compression Ratio "),
                             QStringLiteral("Deck\nClearance (in)"), QString()};
    for (int round = 0; round < 2; ++round) // the second round answers from what was remembered
        for (const auto& c : cases)
            for (const QString& text : texts) {
                QFont f = base;
                c.change(f);
                const QFontMetrics m(f);
                int widest = 0;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    widest = std::max(widest, m.horizontalAdvance(line));
                EXPECT_EQ(TextWidth(f, text), widest) << c.what << " \"" << text.toStdString() << "\"";
            }
}

TEST(TextHeight, AWrappedTextIsMeasuredInTheWidthAndWithTheFlagsGiven) {
    QFont f;
    f.setPixelSize(16);
    const QString text =
        QStringLiteral("Move the bars until the estimates match your time slip, then press Next.");
    for (int round = 0; round < 2; ++round)
        for (int width : {80, 200, 2000})
            for (int flags : {int(Qt::TextWordWrap | Qt::AlignHCenter), int(Qt::AlignLeft)}) {
                const int expected =
                    QFontMetrics(f).boundingRect(QRect(0, 0, width, 10000), flags, text).height();
                EXPECT_EQ(TextHeight(f, width, flags, text), expected) << width << " " << flags;
            }
    // Narrower means more lines.
    EXPECT_GT(TextHeight(f, 80, Qt::TextWordWrap, text), TextHeight(f, 2000, Qt::TextWordWrap, text));
}

TEST(TextArea, ABoxsTextAreaLiesInsideItsFrameAndPadding) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; padding: 0px 3px; }"));
    box->setGeometry(0, 0, 109, 28);
    box->ensurePolished();
    const QRect area = TextArea(box);
    // 1 border, 3 padding and the line edit's own 2 on each side.
    EXPECT_EQ(area.left(), 6);
    EXPECT_EQ(area.width(), 109 - 12);

    auto* button = new QPushButton(QStringLiteral("Delete Selected"), &window);
    button->setGeometry(0, 40, 88, 30);
    EXPECT_FALSE(TextArea(button).isEmpty());
    EXPECT_LE(TextArea(button).width(), 88);
    auto* wrapped = new QLabel(QStringLiteral("many words"), &window);
    wrapped->setWordWrap(true);
    EXPECT_TRUE(TextArea(wrapped).isEmpty()) << "a wrapped label has no single line";
}

TEST(FitTextsToPlaces, ACaptionTooWideForItsButtonShrinksAndAShortOneStays) {
    QWidget window;
    auto* wide = new QPushButton(QStringLiteral("Delete Selected"), &window);
    wide->setGeometry(0, 0, 60, 30);
    auto* narrow = new QPushButton(QStringLiteral("OK"), &window);
    narrow->setGeometry(0, 40, 88, 30);
    const int before = QFontInfo(narrow->font()).pixelSize();
    FitTextsToPlaces(&window);
    EXPECT_LE(QFontMetrics(wide->font()).horizontalAdvance(wide->text()), TextArea(wide).width());
    EXPECT_EQ(QFontInfo(narrow->font()).pixelSize(), before);
}

} // namespace
} // namespace cs
