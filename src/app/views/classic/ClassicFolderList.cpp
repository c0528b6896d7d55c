/*
 * Lists the folders as rows and offers templates as cards that add new ones. sync() goes through
 * the model's cards, reuses the row that has the same folder id, makes rows for new folders and
 * hands the ordered result to PageKit. Each row keeps a copy of its card, replaced by showCard(),
 * and acts on the model by the id in it: a click or key opens the folder, the menu edits, moves or
 * asks to delete it, and a drag carries the id to the row it is dropped on.
 */
#include "app/views/classic/ClassicFolderList.h"

#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"

namespace {

// A scale of 1.0 leaves the size untouched; 0.9 turns a 10-point font into a 9-point one.
QFont classicListFont(const QFont& base, QFont::Weight weight, qreal scale = 1.0)
{
    QFont font = base;
    font.setWeight(weight);
    if (scale != 1.0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

/// A template of the "Nouveau zelmar" grid: a button drawn as a light card.
class ClassicFolderTemplateButton final : public QAbstractButton
{
public:
    ClassicFolderTemplateButton(const RitualEditorModel::TemplateCard& card, QWidget* parent)
        : QAbstractButton(parent)
    {
        setAccessibleName(card.entry.name);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        row->addWidget(new FolderTile(card.entry.symbol, card.color, 26, this), 0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        QLabel* name = ClassicNoteLabel::wrapped(card.entry.name, this, false);
        name->setFont(classicListFont(name->font(), QFont::DemiBold));
        words->addWidget(name);
        words->addWidget(ClassicNoteLabel::wrapped(card.entry.summary, this, true));
        words->addStretch(1);
        row->addLayout(words, 1);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }

    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

    // The labels wrap, so the height depends on the width: in a narrower cell the text takes more
    // lines and the layout asks for a taller card. These overrides use layout() without a test
    // because the constructor installs it.
    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override { return layout()->heightForWidth(width); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        // A press doubles the fill from 5 % to 10 % of the text colour, which shows on light and
        // dark palettes alike.
        fill.setAlphaF(isDown() ? 0.10F : 0.05F);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, fill);
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.drawPath(shape);
        }
    }
};

}  // namespace

ClassicFolderRow::ClassicFolderRow(RitualEditorModel& model, RitualEditorModel::Card card, QWidget* parent)
    : QFrame(parent)
    , m_model(model)
    , m_card(std::move(card))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(tr("Ouvre ce zelmar"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(12);
    m_tile = new FolderTile(m_card.folder.symbol, m_card.folder.color, 30, this);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    // A disabled folder's name is secondary: both kinds of label are kept and one shows.
    m_name = ClassicNoteLabel::wrapped(QString(), this, false);
    m_name->setFont(classicListFont(m_name->font(), QFont::DemiBold));
    words->addWidget(m_name);
    m_disabledName = ClassicNoteLabel::wrapped(QString(), this, true);
    m_disabledName->setFont(classicListFont(m_disabledName->font(), QFont::DemiBold));
    words->addWidget(m_disabledName);
    m_detail = ClassicNoteLabel::wrapped(QString(), this, true);
    m_detail->setFont(classicListFont(m_detail->font(), QFont::Normal, 0.9));
    words->addWidget(m_detail);
    m_overlap = new ClassicNoticeLine(
        QStringLiteral("exclamationmark.triangle.fill"), QString(), ClassicNoticeLine::Tone::warning, this);
    words->addWidget(m_overlap);
    row->addLayout(words, 1);
    m_state = ClassicNoteLabel::wrapped(QString(), this, false);
    m_state->setWordWrap(false);
    m_state->setFont(classicListFont(m_state->font(), QFont::Medium));
    row->addWidget(m_state);
    auto* chevron = new QLabel(this);
    // Three quarters of the text height, multiplied before dividing to stay in whole numbers: a
    // height of 17 gives 51 / 4 = 12.
    const int size = chevron->fontMetrics().height() * 3 / 4;
    chevron->setPixmap(Symbols::pixmap(QStringLiteral("chevron.right"),
                                       size,
                                       ClassicNoteLabel::secondaryColor(palette()),
                                       devicePixelRatioF()));
    row->addWidget(chevron);

    m_switch = new SwitchButton(tr("Zelmar activé"), nullptr, this);
    m_switch->setToolTip(tr("Activer ou désactiver ce zelmar"));
    // The row's folder, read when clicked: a row follows its folder for as long as it is listed.
    connect(m_switch, &QAbstractButton::clicked, &m_model, [this](bool on) {
        m_model.setSwitch(m_card.folder.id, on);
    });
    row->addWidget(m_switch);
    // The labels above were made empty; this fills them by the same path that later updates take.
    showCard(m_card);
}

void ClassicFolderRow::showCard(const RitualEditorModel::Card& card)
{
    m_card = card;
    setAccessibleName(m_card.folder.name);
    // Only a folder with a program takes drops, the same condition that lets a row be dragged and
    // gives its menu the move entries.
    setAcceptDrops(m_card.folder.program.has_value());
    m_tile->setLook(m_card.folder.symbol, m_card.folder.color);
    m_name->setText(m_card.folder.name);
    m_disabledName->setText(m_card.folder.name);
    m_name->setVisible(m_card.folder.enabled);
    m_disabledName->setVisible(!m_card.folder.enabled);
    m_detail->setText(m_card.detail);
    m_overlap->setVisible(m_card.conflict.has_value());
    m_overlap->label().setText(m_card.conflict ? tr("Chevauche « %1 »").arg(*m_card.conflict) : QString());
    m_state->setText(m_card.stateLabel);
    // setChecked() does not send clicked, so showing the model's state does not call setSwitch()
    // in return.
    m_switch->setChecked(m_card.switchOn);
    m_switch->setEnabled(m_card.switchEnabled);
}

std::unique_ptr<QMenu> ClassicFolderRow::menu()
{
    // Not a child of the row: choosing an entry rebuilds the list, row included.
    auto menu = std::make_unique<QMenu>();
    // The actions capture the id and the model instead of the row, so they hold nothing that a
    // rebuilt list would take away.
    const QString id = m_card.folder.id;
    RitualEditorModel& model = m_model;
    menu->addAction(tr("Modifier"), &model, [&model, id] { model.edit(id); });
    // A folder without a program gets the edit entry alone. In move(), -1 is one place up and 1
    // one place down.
    if (m_card.folder.program) {
        menu->addAction(tr("Monter"), &model, [&model, id] { model.move(id, -1); })
            ->setEnabled(m_card.canMoveUp);
        menu->addAction(tr("Descendre"), &model, [&model, id] { model.move(id, 1); })
            ->setEnabled(m_card.canMoveDown);
        menu->addSeparator();
        menu->addAction(tr("Supprimer"), &model, [&model, id] { model.askDelete(id); })
            ->setEnabled(m_card.canDelete);
    }
    return menu;
}

// Starts a gesture that becomes either a drag, once the pointer has moved far enough, or a click,
// on release inside the row. Whichever comes first clears m_pressing, so a drag does not also open
// the folder.
void ClassicFolderRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = event->position().toPoint();
        m_pressing = true;
    }
    QFrame::mousePressEvent(event);
}

void ClassicFolderRow::mouseMoveEvent(QMouseEvent* event)
{
    // manhattanLength() adds the horizontal and vertical distances: from (10, 10) to (16, 15) is 6
    // + 5 = 11, which is enough where the start distance is 10.
    const bool far =
        (event->position().toPoint() - m_pressed).manhattanLength() >= QApplication::startDragDistance();
    if (!m_pressing || !m_card.folder.program || !(event->buttons() & Qt::LeftButton) || !far) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    // Cleared before exec(), which runs until the drop: the release that ends the drag must not
    // count as a click.
    m_pressing = false;
    auto* payload = new QMimeData;
    payload->setData(QString::fromLatin1(mimeType), m_card.folder.id.toUtf8());
    // The drag takes ownership of the payload, and Qt deletes the drag object once it is over, so
    // neither is freed here. The drop handler of the target row runs inside exec(), which is why
    // nothing after that call uses this row.
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

void ClassicFolderRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before m_pressing is cleared. The pointer has to be inside the row still, so
    // moving off it before letting go cancels the click.
    const bool click =
        m_pressing && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressing = false;
    QFrame::mouseReleaseEvent(event);
    if (click) {
        // Comes last, after the base class has had the event, so nothing here uses the row once
        // the model has been told.
        m_model.open(m_card.folder.id);
    }
}

void ClassicFolderRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        m_model.open(m_card.folder.id);
        return;
    }
    QFrame::keyPressEvent(event);
}

void ClassicFolderRow::contextMenuEvent(QContextMenuEvent* event)
{
    // exec() runs until the menu closes, and the local pointer keeps the menu alive for that time.
    // Afterwards only this local is released and the row is not used again.
    std::unique_ptr<QMenu> shown = menu();
    shown->exec(event->globalPos());
}

void ClassicFolderRow::dragEnterEvent(QDragEnterEvent* event)
{
    // data() is empty for a drag that carries another type, so such a drag is not accepted.
    // Neither is the row's own id, as a folder has no place to take relative to itself.
    const QByteArray dragged = event->mimeData()->data(QString::fromLatin1(mimeType));
    if (!dragged.isEmpty() && QString::fromUtf8(dragged) != m_card.folder.id) {
        event->acceptProposedAction();
    }
}

void ClassicFolderRow::dropEvent(QDropEvent* event)
{
    // Qt sends a drop only where the drag was accepted, so the row's own id is already ruled out
    // by dragEnterEvent().
    const QString dragged = QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(mimeType)));
    if (dragged.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    m_model.folders().drop(dragged, m_card.folder.id);
}

void ClassicFolderRow::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        // The outline is drawn 1 px inside the edge because the 1.5 px pen reaches 0.75 px to each
        // side and would be cut off at the border.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

ClassicFolderList::ClassicFolderList(RitualEditorModel& model, QWidget* parent)
    : ClassicForm(parent)
    , m_model(model)
{
    QGroupBox* folders = addSection(tr("Mes zelmars"));
    auto* rows = new QWidget(folders);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    folders->layout()->addWidget(rows);
    ClassicNoteLabel::addTo(
        folders,
        tr("Chaque zelmar a ses étapes et sa plage horaire. Quand la plage commence, l'ordinateur se "
           "verrouille jusqu'à ce que ses étapes soient faites, puis reste libre jusqu'à la fin de la "
           "plage."));

    QGroupBox* create = addSection(tr("Nouveau zelmar"));
    auto* grid = new AdaptiveGrid(190, 10, create);
    for (const RitualEditorModel::TemplateCard& card : m_model.templates()) {
        auto* button = new ClassicFolderTemplateButton(card, grid);
        // The template's id is copied, since `card` refers to an entry of the loop and the click
        // comes later. The templates are read once, here; sync() refreshes the rows and the notice
        // only.
        const QString id = card.entry.id;
        connect(button, &QAbstractButton::clicked, &m_model, [this, id] { m_model.add(id); });
        grid->add(button);
    }
    create->layout()->addWidget(grid);
    auto* notice = new QWidget(create);
    m_noticeBox = new QVBoxLayout(notice);
    m_noticeBox->setContentsMargins(0, 0, 0, 0);
    create->layout()->addWidget(notice);
    ClassicNoteLabel::addTo(
        create,
        tr("Deux zelmars ne peuvent pas se chevaucher. Les passages de secours sont communs à tous les "
           "zelmars. Leur quota se règle dans Code de secours."));
    // Needs m_rows and m_noticeBox, so it runs after both sections are made.
    sync();
}

void ClassicFolderList::sync()
{
    // Each folder keeps its row, updated and moved in place: the row or switch the keyboard is on stays.
    std::map<QString, ClassicFolderRow*> listed;
    for (ClassicFolderRow* row : rows()) {
        listed[row->folderID()] = row;
    }
    std::vector<QWidget*> order;
    for (const RitualEditorModel::Card& card : m_model.cards()) {
        // With rows A and B on the page and cards B and C in the model, B's row is found and
        // updated, C gets a new row, and A is missing from the order handed to placeRows().
        const auto found = listed.find(card.folder.id);
        if (found == listed.end()) {
            order.push_back(new ClassicFolderRow(m_model, card));
            continue;
        }
        found->second->showCard(card);
        order.push_back(found->second);
    }
    PageKit::placeRows(*m_rows, order);
    PageKit::clear(*m_noticeBox);
    // The notice stood in the box just cleared, so the pointer is reset; it stays null when the
    // model has no message.
    m_notice = nullptr;
    if (const std::optional<QString> message = m_model.message()) {
        m_notice = new ClassicNoticeLine(
            QStringLiteral("exclamationmark.triangle.fill"), *message, ClassicNoticeLine::Tone::warning);
        m_noticeBox->addWidget(m_notice);
    }
}

// Reads the rows from the layout, the one place that records them and their order, so there is no
// second list to keep in step. An item without a widget gives a null pointer, which qobject_cast
// passes on as null, and is skipped.
std::vector<ClassicFolderRow*> ClassicFolderList::rows() const
{
    std::vector<ClassicFolderRow*> found;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto* row = qobject_cast<ClassicFolderRow*>(m_rows->itemAt(i)->widget())) {
            found.push_back(row);
        }
    }
    return found;
}
