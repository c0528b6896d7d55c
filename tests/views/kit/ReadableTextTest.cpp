/*
 * Tests the checker that the view tests rely on to find text that is cut off or too faint. Each
 * case builds one small window with a single deliberate fault, or with none, and one parameterised
 * test shows it, collects the faults and compares kind, path and measure. Clean cases matter as
 * much as faulty ones, because they guard against false alarms. Helper widgets imitate the
 * painting habits that the checker has to cope with.
 */
#include "support/ReadableText.h"

#include <functional>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/views/kit/Eliding.h"

namespace {

using FaultKind = ReadableText::Fault::Kind;

// Far too long for one line of 200 px, the width that several cases give it, so it has to wrap, be
// shortened or be cut.
const QString longText =
    QStringLiteral("Tout est en pause, rien n'est perdu. Fais ton rituel et reprends l'esprit clair.");

// A plain window of one colour, like a card or a lock backdrop.
QWidget* window(QWidget& root, const QColor& background, QSize size = QSize(240, 120))
{
    QPalette palette = root.palette();
    palette.setColor(QPalette::Window, background);
    root.setPalette(palette);
    root.setAutoFillBackground(true);
    root.resize(size);
    // Returning the root lets a case colour the window and use it as a parent in one expression.
    return &root;
}

// Makes a label with its own colour and size. The parent owns it, so the cases need not delete
// anything.
QLabel* label(QWidget* parent, const QString& text, const QColor& color, int pixelSize = 13)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    QFont font = label->font();
    // The size is set in pixels rather than points, so it does not vary with the screen's
    // resolution; the contrast a text needs depends on its size.
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

// Left half white, right half black: what a photo does behind a text.
class HalfAndHalf final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::white);
        // The right part takes what the left one leaves, so an odd width has no gap: 241 px gives
        // 120 and 121.
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::black);
    }
};

// A label that shortens its text to its width, as a file name in a narrow row does.
class ElidingLabel final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Only the painted string is shortened. text() still returns the whole sentence, so the
        // label looks cut to anyone who compares its text with its width, which is why the case
        // also declares the eliding.
        painter.drawText(rect(), Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// A button that paints its own dark fill under light text, as the pages' bold buttons do.
class FilledButton final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1c, 0x1c, 0x20));
        // The fill is drawn one pixel inside the widget, so its smoothed edge is not clipped by
        // the widget's border.
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(area, 12, 12);
        // The pen was switched off for the fill; without a new one the text would not be drawn at
        // all.
        painter.setPen(Qt::white);
        painter.drawText(area.adjusted(20, 0, -20, 0), Qt::AlignCenter, text());
    }
};

// One row of the table: how to build the window and what the checker should say about it.
struct ReadableCase
{
    const char* name;
    std::function<void(QWidget&)> build;
    // Empty means that the window must come out without a fault; the measure is then not looked
    // at.
    std::optional<FaultKind> expected;
    const char* measured = "";  // a piece of the fault's measure that shows what was found
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type. It
// makes failures print the case's name instead of the bytes of the struct.
void PrintTo(const ReadableCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadableTextTest : public ::testing::TestWithParam<ReadableCase>
{};

TEST_P(ReadableTextTest, FindsTheFaultOfEachSmallWindow)
{
    const ReadableCase& c = GetParam();
    QWidget root;
    // The case fills the window before it is shown, so the first layout already has all its
    // widgets. The root is on the stack and takes its children with it at the end.
    c.build(root);
    root.show();
    const std::vector<ReadableText::Fault> faults = ReadableText::faults(root);
    const QString described = ReadableText::describe(faults);
    if (!c.expected) {
        EXPECT_TRUE(faults.empty()) << described.toStdString();
        EXPECT_TRUE(readsCleanly(root, QStringLiteral("readable-text-%1").arg(QLatin1String(c.name))));
        return;
    }
    // Exactly one fault: a second would mean that one problem is reported twice or that the case
    // has an unintended flaw. It is an assertion because the lines below read the first element.
    ASSERT_EQ(faults.size(), 1u) << described.toStdString();
    EXPECT_EQ(faults[0].kind, *c.expected);
    // Paths start at the root, a plain QWidget, and lead down to the faulty widget.
    EXPECT_TRUE(faults[0].path.startsWith(QStringLiteral("QWidget/"))) << faults[0].path.toStdString();
    EXPECT_TRUE(faults[0].measure.contains(QString::fromUtf8(c.measured))) << described.toStdString();
    // The yes-or-no check used by the other tests must agree with the detailed list.
    EXPECT_FALSE(readsCleanly(root));
}

const ReadableCase readableCases[] = {
    {"cut-wrapped-label",
     [](QWidget& root) {
         QLabel* text = label(window(root, Qt::white), longText, Qt::black);
         text->setWordWrap(true);
         // The sentence needs several lines at 200 px, but 20 px of height holds only one.
         text->setGeometry(10, 10, 200, 20);
     },
     FaultKind::cut,
     "height at 200 px of width, has 20"},
    {"wrapped-label-tall-enough",
     [](QWidget& root) {
         QLabel* text = label(window(root, Qt::white), longText, Qt::black);
         text->setWordWrap(true);
         // Same text and width as the case before, with the height the label itself asks for, so
         // only the height separates a fault from none.
         text->setGeometry(10, 10, 200, text->heightForWidth(200));
     },
     std::nullopt},
    {"overflowing-single-line",
     [](QWidget& root) { label(window(root, Qt::white), longText, Qt::black)->setGeometry(10, 10, 200, 20); },
     FaultKind::cut,
     "px of width, has 200"},
    {"eliding-on-purpose",
     [](QWidget& root) {
         auto* text = new ElidingLabel(longText, window(root, Qt::white));
         text->setGeometry(10, 10, 200, 20);
         // The declaration marks the shortening as intended; the previous case, with the same text
         // and box but no such mark, is a fault.
         Eliding::declare(*text);
     },
     std::nullopt},
    {"narrow-button",
     [](QWidget& root) {
         auto* button =
             new QPushButton(QStringLiteral("Commencer à débloquer (60 s)"), window(root, Qt::white));
         button->setGeometry(10, 10, 90, 30);
     },
     FaultKind::cut,
     "its box has"},
    {"clipped-by-its-card",
     [](QWidget& root) {
         auto* card = new QWidget(window(root, Qt::white));
         card->setGeometry(10, 10, 100, 20);
         // The label is large enough for its text, but its parent is only 100 px wide, so half of
         // its 200 px is clipped. The fault lies in the ancestor and not in the label's own box.
         label(card, QStringLiteral("Code de secours"), Qt::black)->setGeometry(0, 0, 200, 20);
     },
     FaultKind::cut,
     "shows 100×20 of its 200×20"},
    {"textless-card-off-the-edge",
     [](QWidget& root) {
         auto* row = new QWidget(window(root, Qt::white));
         row->setGeometry(0, 10, 240, 60);
         for (int i = 0; i < 3; ++i) {
             auto* card = new QWidget(row);
             card->setAccessibleName(QStringLiteral("Carte %1").arg(i));
             // The cards start at 10, 120 and 230. The third would end at 330 in a row of 240,
             // which leaves 10 of its 100 px in view.
             card->setGeometry(10 + i * 110, 0, 100, 60);
         }
     },
     FaultKind::cut,
     "shows 10×60 of its 100×60"},
    {"row-wider-than-a-scroll-area-that-only-scrolls-down",
     [](QWidget& root) {
         window(root, Qt::white, QSize(240, 120));
         auto* scroll = new QScrollArea(&root);
         scroll->setGeometry(root.rect());
         scroll->setFrameShape(QFrame::NoFrame);
         scroll->setWidgetResizable(true);
         // With sideways scrolling off, nothing can bring the hidden part into view. The content
         // cannot shrink below the card's 400 px, so it sticks out of the 240 px viewport.
         scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         auto* content = new QWidget;
         auto* row = new QHBoxLayout(content);
         auto* card = new QWidget(content);
         card->setMinimumSize(400, 60);
         row->addWidget(card);
         scroll->setWidget(content);
     },
     FaultKind::cut,
     "QScrollArea/QWidget#qt_scrollarea_viewport shows"},
    {"taller-than-a-scroll-area-that-scrolls-down",
     [](QWidget& root) {
         window(root, Qt::white, QSize(240, 120));
         auto* scroll = new QScrollArea(&root);
         scroll->setGeometry(root.rect());
         // Horizontal scrolling is off here as well, but the labels overflow downwards, where the
         // user can still scroll to them. That is no fault.
         scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         scroll->setWidgetResizable(true);
         auto* content = new QWidget;
         auto* column = new QVBoxLayout(content);
         for (int i = 0; i < 8; ++i) {
             column->addWidget(label(content, QStringLiteral("Étape %1").arg(i), Qt::black));
         }
         scroll->setWidget(content);
     },
     std::nullopt},
    {"tab-bar-that-scrolls",
     [](QWidget& root) {
         auto* bar = new QTabBar(window(root, Qt::white));
         bar->setUsesScrollButtons(true);
         // Without eliding the tabs keep their full width, so four titles do not fit into 220 px
         // and the bar has to scroll.
         bar->setElideMode(Qt::ElideNone);
         for (const char* name : {"Heure et jours", "Sortie de secours", "Voir le verrou", "Comprendre"}) {
             bar->addTab(QString::fromUtf8(name));
         }
         bar->setGeometry(10, 10, 220, bar->sizeHint().height());
     },
     FaultKind::cut,
     "the bar scrolls its tabs"},
    {"long-placeholder",
     [](QWidget& root) {
         auto* field = new QLineEdit(window(root, Qt::white));
         QPalette palette = field->palette();
         // A dark grey that reads well on a light field, so the cut text stays the only fault of
         // this case.
         palette.setColor(QPalette::PlaceholderText, QColor(0x60, 0x60, 0x60));
         field->setPalette(palette);
         field->setPlaceholderText(QStringLiteral("Le mot de passe de ta session sur cet ordinateur"));
         field->setGeometry(10, 10, 120, 28);
     },
     FaultKind::cut,
     "its box has"},
    {"grey-on-grey",
     [](QWidget& root) {
         // #666666 on #888888 gives about 1.6:1, far below the 4.5:1 that text of this size needs.
         // The box has room to spare, so no cut is reported beside it.
         label(window(root, QColor(0x88, 0x88, 0x88)),
               QStringLiteral("Puis ton rituel"),
               QColor(0x66, 0x66, 0x66))
             ->setGeometry(10, 10, 200, 24);
     },
     FaultKind::unreadable,
     "needs 4.5:1"},
    {"black-at-60-percent-on-dark",
     [](QWidget& root) {
         // An alpha of 153 out of 255 is 60 %. The text colour has to be blended with the
         // background before it is measured, and the report names the opacity.
         label(window(root, QColor(0x20, 0x22, 0x30)), QStringLiteral("Dors bien"), QColor(0, 0, 0, 153))
             ->setGeometry(10, 10, 200, 24);
     },
     FaultKind::unreadable,
     "at 60 %"},
    {"large-text-needs-less",
     // About 3.5:1: too little for body text, enough for a 28 px title.
     [](QWidget& root) {
         label(window(root, Qt::white), QStringLiteral("Bonjour"), QColor(0x88, 0x88, 0x88), 28)
             ->setGeometry(10, 10, 200, 40);
     },
     std::nullopt},
    {"small-text-at-the-same-contrast",
     [](QWidget& root) {
         // The same grey on white as the title above; only the size drops from 28 to 13 px, and
         // that alone turns it into a fault.
         label(window(root, Qt::white), QStringLiteral("Bonjour"), QColor(0x88, 0x88, 0x88), 13)
             ->setGeometry(10, 10, 200, 24);
     },
     FaultKind::unreadable,
     "13.0 px text"},
    {"half-of-it-over-black",
     [](QWidget& root) {
         window(root, Qt::white);
         auto* photo = new HalfAndHalf(&root);
         photo->setGeometry(0, 0, 240, 120);
         QLabel* date = label(photo, QStringLiteral("Mardi 3 mars"), Qt::black);
         // Centres the label on x 120, where the backdrop turns from white to black. Black text
         // reads well on the left half, so an average over the whole label could miss the fault.
         date->setGeometry(120 - date->sizeHint().width() / 2, 10, date->sizeHint().width(), 24);
     },
     FaultKind::unreadable,
     "over #000000"},
    {"a-clean-card",
     [](QWidget& root) {
         // Sets every colour role that the widgets below draw with. A role left at its light
         // default could put dark text on this dark window and spoil the case.
         window(root, QColor(0x1c, 0x1c, 0x20), QSize(320, 200));
         QPalette palette = root.palette();
         palette.setColor(QPalette::WindowText, QColor(0xec, 0xec, 0xf0));
         palette.setColor(QPalette::Button, QColor(0x34, 0x34, 0x3a));
         palette.setColor(QPalette::ButtonText, QColor(0xec, 0xec, 0xf0));
         palette.setColor(QPalette::Base, QColor(0x28, 0x28, 0x2e));
         palette.setColor(QPalette::Text, QColor(0xec, 0xec, 0xf0));
         palette.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa8));
         root.setPalette(palette);
         auto* layout = new QVBoxLayout(&root);
         auto* text = new QLabel(longText, &root);
         text->setWordWrap(true);
         layout->addWidget(text);
         layout->addWidget(new QCheckBox(QStringLiteral("Boire un verre d'eau"), &root));
         auto* field = new QLineEdit(&root);
         field->setPlaceholderText(QStringLiteral("Mot de passe"));
         layout->addWidget(field);
         layout->addWidget(new QPushButton(QStringLiteral("Valider"), &root));
     },
     std::nullopt},
    {"self-painted-buttons-side-by-side",
     // Each is painted with its parent's painter and its own clip: the second's fill is seen too.
     [](QWidget& root) {
         // Wide enough for two buttons with a stretch between them, so their fills lie apart and
         // each must be matched with its own text.
         root.resize(400, 100);
         auto* column = new QVBoxLayout(&root);
         auto* row = new QHBoxLayout;
         column->addLayout(row);
         row->addWidget(new FilledButton(QStringLiteral("Précédent"), &root));
         row->addStretch(1);
         row->addWidget(new FilledButton(QStringLiteral("Suivant"), &root));
         auto* last = new FilledButton(QStringLiteral("Terminer"), &root);
         // A minimum size gives the text room inside the 20 px that the button leaves free on
         // either side.
         last->setMinimumSize(80, 40);
         column->addWidget(last, 0, Qt::AlignRight);
     },
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Windows,
                         ReadableTextTest,
                         ::testing::ValuesIn(readableCases),
                         [](const ::testing::TestParamInfo<ReadableCase>& param) {
                             std::string name = param.param.name;
                             // Dashes are not accepted in GoogleTest parameter names, so
                             // "grey-on-grey" becomes "grey_on_grey". Case names must stay unique
                             // after this change, as they name the tests.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
