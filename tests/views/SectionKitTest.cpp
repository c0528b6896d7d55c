/*
 * Checks how a settings row swaps what stands at its end, and how a group frames its rows and its
 * note, in the film and classic looks. Both tests find the widgets by type and text among the
 * children, so they depend on what is in the tree and not on private members. A row has one end: a
 * link or a caption, and setting one removes the other.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/viewmodels/window/WindowStyle.h"
#include "app/views/kit/SectionGroup.h"
#include "app/views/kit/SectionRow.h"

namespace {

const WindowStyle sectionKitLooks[] = {WindowStyle::film, WindowStyle::classic};

/// The row's end widgets that are still part of it (a dropped one leaves at once).
template <typename T>
QList<T*> sectionKitEnds(const SectionRow& row)
{
    // Direct children only, so nothing nested deeper is counted. The test runs no events between a
    // change and this search, so a row must detach a dropped widget itself: one merely marked with
    // `deleteLater` would still be found.
    return row.findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

TEST(SectionKitTest, ARowKeepsItsLinkFromOneTextToTheNextAndSwapsItForACaption)
{
    for (const WindowStyle look : sectionKitLooks) {
        SCOPED_TRACE(look == WindowStyle::classic ? "classic" : "film");
        SectionRow row(look, SectionRow::Shape::line, nullptr);
        row.setSymbol(QStringLiteral("checkmark.circle.fill"), PageKit::Ink::success);
        row.setText(QStringLiteral("Démarrage automatique"));
        row.setAction(QStringLiteral("Ouvrir"));
        ASSERT_EQ(sectionKitEnds<QPushButton>(row).size(), 1);
        QPushButton* link = sectionKitEnds<QPushButton>(row).front();

        // Read again: the same link, so the keyboard stays on it.
        row.setAction(QStringLiteral("Réparer"));
        ASSERT_EQ(sectionKitEnds<QPushButton>(row).size(), 1);
        EXPECT_EQ(sectionKitEnds<QPushButton>(row).front(), link);
        EXPECT_EQ(link->text(), QStringLiteral("Réparer"));
        QSignalSpy clicked(&row, &SectionRow::actionClicked);
        link->click();
        // Exactly one signal, although the action was set twice: reusing the link must not connect
        // it a second time.
        EXPECT_EQ(clicked.size(), 1);

        // A caption takes the link's place, and a link comes back in its own right.
        row.setEndNote(QStringLiteral("Rien à faire"));
        EXPECT_TRUE(sectionKitEnds<QPushButton>(row).isEmpty());
        const auto labels = sectionKitEnds<QLabel>(row);
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == QStringLiteral("Rien à faire");
        }));
        row.setAction(QStringLiteral("Ouvrir"));
        ASSERT_EQ(sectionKitEnds<QPushButton>(row).size(), 1);
        EXPECT_EQ(sectionKitEnds<QPushButton>(row).front()->text(), QStringLiteral("Ouvrir"));
        const auto left = sectionKitEnds<QLabel>(row);
        EXPECT_FALSE(std::any_of(left.begin(), left.end(), [](const QLabel* label) {
            return label->text() == QStringLiteral("Rien à faire");
        }));
        // An empty note clears the end altogether, so the link set just before goes too and no
        // caption replaces it.
        row.setEndNote(QString());
        EXPECT_TRUE(sectionKitEnds<QPushButton>(row).isEmpty());
    }
}

TEST(SectionKitTest, AGroupHoldsItsRowsInItsLayoutsFrameAndAnEmptyNoteTakesNoRoom)
{
    for (const WindowStyle look : sectionKitLooks) {
        SCOPED_TRACE(look == WindowStyle::classic ? "classic" : "film");
        SectionGroup group(look, QStringLiteral("Diagnostic"), nullptr);
        // Created without a parent. `addRow` places it inside the frame, as checked below, so the
        // group deletes it along with its other children.
        auto* field = new QLabel(QStringLiteral("1.0"));
        group.addRow(QStringLiteral("Version"), field);
        // Compares two truths, so it checks both looks at once: classic must use a group box and
        // film must not.
        EXPECT_EQ(qobject_cast<QGroupBox*>(&group.frame()) != nullptr, look == WindowStyle::classic);
        EXPECT_TRUE(group.frame().isAncestorOf(field));
        const auto labels = group.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == QStringLiteral("Version");
        }));

        // The group is shown first because a child of a hidden window is never visible, whatever
        // its own state.
        group.show();
        group.setNote(QStringLiteral("Lu à l’instant."));
        QLabel* note = nullptr;
        for (QLabel* label : group.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Lu à l’instant.")) {
                note = label;
            }
        }
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        group.setNote(QString());
        // The same label is read after the note is emptied, so the group has to keep it and hide
        // it, not delete it. `isHidden` is true only for a widget hidden itself, which a hidden
        // parent would not bring about.
        EXPECT_TRUE(note->isHidden());
    }
}
