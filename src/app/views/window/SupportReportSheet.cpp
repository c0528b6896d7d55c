/*
 * Lays out a fixed-size, window-modal dialog that shows a support report before the user copies or
 * exports it. The constructor first makes a SupportReportActions from the report, reads its
 * summary into rows, then puts the exact text in a collapsed Disclosure. The copy and export
 * buttons go straight to that object, which answers through noticeChanged; sync then copies its
 * notice into the label above the buttons. Refusing the dialog is also handed to it, through
 * close.
 */
#include "app/views/window/SupportReportSheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"

SupportReportSheet::SupportReportSheet(PageContext& context, const QString& report, QWidget* parent)
    : QDialog(parent)
    , m_actions(new SupportReportActions(context, report, this))
{
    const AccessibilityPrefs* prefs = context.accessibility;
    const QString title = tr("Diagnostic à partager");
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedSize(650, 580);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // The owner is a parameter because the summary rows belong to the scrolled content, while the
    // introduction, notice and footer belong to the dialog itself.
    const auto wrapped = [prefs](const QString& text, int pixels, FilmTone tone, QWidget* owner) {
        auto* label = new ToneLabel(text, PageKit::font(pixels), tone, prefs, owner);
        label->setWordWrap(true);
        return label;
    };

    auto* header = new QHBoxLayout;
    header->addWidget(new ToneLabel(title, PageKit::font(20, QFont::Bold), FilmTone::primary, prefs, this),
                      1);
    auto* close = new QPushButton(tr("Fermer"), this);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(
        wrapped(tr("Relis le rapport avant de le copier ou de l’exporter. Il contient des versions, "
                   "types d’étapes et états de fonctionnement, sans tes écrits, clés, code de "
                   "secours ou identité."),
                14,
                FilmTone::muted,
                this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always present keeps the text width constant, so opening the technical report
    // doesn't rewrap the lines above it.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 8, 0);
    body->setSpacing(12);
    body->addWidget(new ToneLabel(
        tr("Résumé du diagnostic"), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, content));
    // The summary is read once, here, so the rows don't follow later changes; a line without
    // detail gets only its value.
    for (const SupportSummaryLine& line : m_actions->summary()) {
        auto* row = new QHBoxLayout;
        auto* name = wrapped(line.title, 14, FilmTone::primary, content);
        name->setFixedWidth(150);
        row->addWidget(name, 0, Qt::AlignTop);
        auto* values = new QVBoxLayout;
        values->setSpacing(4);
        values->addWidget(wrapped(line.value, 14, FilmTone::primary, content));
        if (!line.detail.isEmpty()) {
            values->addWidget(wrapped(line.detail, 12, FilmTone::muted, content));
        }
        row->addLayout(values, 1);
        body->addLayout(row);
    }
    body->addWidget(wrapped(tr("Un contrôle réussi ne garantit pas la réception finale. Le fichier partagé "
                               "contient le rapport technique exact ci-dessous."),
                            12,
                            FilmTone::muted,
                            content));
    m_technical = new Disclosure(tr("Voir le rapport technique exact"), prefs, content);
    auto* exact =
        new ToneLabel(report, QFont(QStringLiteral("monospace"), 9), FilmTone::primary, prefs, m_technical);
    exact->setWordWrap(true);
    exact->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_technical->body().addWidget(exact);
    m_technical->setExpanded(false);
    body->addWidget(m_technical);
    body->addStretch(1);
    // Handed over once its layout is set and filled, since QScrollArea needs the layout in place
    // before setWidget to show the widget; from here the scroll area owns it.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    m_notice = wrapped(QString(), 14, FilmTone::primary, this);
    column->addWidget(m_notice);
    auto* buttons = new QHBoxLayout;
    m_copy = new QPushButton(tr("Copier le diagnostic"), this);
    m_export = new QPushButton(tr("Exporter le diagnostic…"), this);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(wrapped(tr("Aucun envoi automatique. Tu choisis ensuite à qui partager ce fichier."),
                              12,
                              FilmTone::muted,
                              this));

    connect(close, &QPushButton::clicked, this, &SupportReportSheet::reject);
    connect(m_copy, &QPushButton::clicked, m_actions, &SupportReportActions::copy);
    connect(m_export, &QPushButton::clicked, m_actions, &SupportReportActions::askExport);
    connect(m_actions, &SupportReportActions::noticeChanged, this, &SupportReportSheet::sync);
    // noticeChanged reports later changes only, so this first call hides the empty notice label
    // when there is nothing to say yet.
    sync();
}

SupportReportSheet::~SupportReportSheet() = default;

// QDialog comes here for Escape and for closing the window too, not just for the close button. The
// base reject isn't called, so what follows is up to m_actions.
void SupportReportSheet::reject()
{
    m_actions->close();
}

// An absent notice hides the label, which gives its height back to the scroll area, and clears the
// text, so no old message stays in it.
void SupportReportSheet::sync()
{
    m_notice->setVisible(m_actions->notice().has_value());
    m_notice->setText(m_actions->notice().value_or(QString()));
}
