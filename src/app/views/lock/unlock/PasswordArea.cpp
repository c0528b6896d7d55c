/*
 * Builds and runs the password prompt and its help card. The model is the single source of what
 * shows: typing and the help buttons write into it, its change signals bring control back to
 * LoginScreen::sync(), and that refreshes the widgets and the card together. Submitting,
 * restarting and starting the fingerprint check go to the action target, which may be null, so
 * those calls test it first. A rise in the count of wrong passwords is the one change that also
 * starts an animation, the sideways shake of the field.
 */
#include "app/views/lock/unlock/PasswordArea.h"

#include <cmath>
#include <numbers>

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/lock/LockViewKit.h"
#include "app/views/lock/unlock/FingerprintIcon.h"

namespace {

// Sizes in device-independent pixels. The field row is 260 + 2 × 56 = 372 wide, and the help
// button starts 12 to the right of the capsule, at 34 − 22.
constexpr int avatarSide = 104;
constexpr int fieldWidth = 260;
constexpr int fieldHeight = 36;
constexpr int helpSide = 22;
constexpr int helpShift = 34;
/// Room on each side of the field, so that the field stays centred with the help button beside it.
constexpr int fieldMargin = helpShift + helpSide;
// The furthest the field moves to either side; the 56 of margin leaves room for it, so the row
// does not clip the capsule or the help button during a shake.
constexpr double shakeAmplitude = 9;

QColor passwordWhite(double opacity)
{
    QColor colour(Qt::white);
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

/// The account picture in a circle, or a person symbol when the account has none.
class AvatarView final : public QWidget
{
public:
    // Keeps a reference to the model and reads the picture at each paint, so a new avatar needs no
    // more than an update() from LoginScreen::sync().
    AvatarView(const LockModel& model, QWidget* parent)
        : QWidget(parent)
        , m_model(model)
    {
        setFixedSize(avatarSide, avatarSide);
        // Decoration only: the name below says whose prompt it is.
        setAccessibleName(QString());
        // Blurred shadow dropped 6 below the disc; the widget takes ownership of the effect.
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 89));
        shadow->setBlurRadius(28);
        shadow->setOffset(0, 6);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        const QImage& picture = m_model.avatar();
        if (!picture.isNull()) {
            painter.setClipPath(circle);
            // Scaled to cover the square, then centred so that the excess is cut evenly: a 200 ×
            // 100 picture becomes 208 × 104 and is drawn from x = −52.
            const QImage filled =
                picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawImage(QPointF((width() - filled.width()) / 2.0, (height() - filled.height()) / 2.0),
                              filled);
            // The clip has to go before the outline is drawn, or the circle's hard edge would cut
            // into it.
            painter.setClipping(false);
        } else {
            // A person's head and shoulders cut out of a white disc.
            QPainterPath person;
            person.addEllipse(QRectF(width() * 0.34, height() * 0.2, width() * 0.32, height() * 0.32));
            // The shoulders reach down to 1.08 of the height, past the disc, which is why the
            // person is intersected with the circle before being subtracted.
            person.addEllipse(QRectF(width() * 0.18, height() * 0.58, width() * 0.64, height() * 0.5));
            painter.fillPath(circle.subtracted(person.intersected(circle)), passwordWhite(0.85));
        }
        painter.setPen(QPen(passwordWhite(0.28), 1));
        // Half a pixel inwards, so that the one-pixel pen falls wholly inside the widget instead
        // of losing its outer half.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    const LockModel& m_model;
};

/// The field's capsule: white at 16 %, outlined at 28 %.
class PasswordCapsule final : public QFrame
{
public:
    explicit PasswordCapsule(QWidget* parent)
        : QFrame(parent)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(passwordWhite(0.28), 1));
        painter.setBrush(passwordWhite(0.16));
        // A radius of half the height makes the ends full half-circles: the box is 35 high in a
        // 36-high field, so 17.5.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

QFont passwordFont(const QFont& base, double factor, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

QFrame* passwordDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

}  // namespace

// The login area.

LoginScreen::LoginScreen(LockModel& model, LockActions* actions, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(actions)
    , m_shownWrong(model.wrongPasswords())
{
    setMaximumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    layout->setAlignment(Qt::AlignHCenter);

    m_avatar = new AvatarView(model, this);
    layout->addWidget(m_avatar, 0, Qt::AlignHCenter);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("fullName"));
    m_name->setFont(passwordFont(font(), 1.3, QFont::DemiBold));
    layout->addWidget(m_name, 0, Qt::AlignHCenter);

    m_hint = new QWidget(this);
    auto* hintRow = new QHBoxLayout(m_hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(6);
    m_fingerprint = new FingerprintIcon(m_hint);
    // A fixed 16 × 16 overrides the icon's 44 × 44 size hint; the icon then shrinks its glyph to
    // match.
    m_fingerprint->setFixedSize(16, 16);
    hintRow->addWidget(m_fingerprint, 0, Qt::AlignVCenter);
    auto* hintText = new QLabel(tr("Pose ton doigt sur le lecteur d'empreinte"), m_hint);
    hintText->setForegroundRole(QPalette::PlaceholderText);
    hintRow->addWidget(hintText, 0, Qt::AlignVCenter);
    layout->addWidget(m_hint, 0, Qt::AlignHCenter);

    m_touchID = new QPushButton(tr("Utiliser l'empreinte"), this);
    m_touchID->setObjectName(QStringLiteral("useTouchID"));
    m_touchID->setFlat(true);
    m_touchID->setCursor(Qt::PointingHandCursor);
    connect(m_touchID, &QPushButton::clicked, this, [this] {
        if (m_actions != nullptr) {
            m_actions->useTouchID();
        }
    });
    layout->addWidget(m_touchID, 0, Qt::AlignHCenter);

    // The field row keeps room on both sides so that the field stays centred with its help button beside it.
    m_fieldRow = new QWidget(this);
    // Fixed and without a layout: placeField() positions the capsule and the help button by hand,
    // which lets the shake move them without a layout pulling them back.
    m_fieldRow->setFixedSize(fieldWidth + 2 * fieldMargin, fieldHeight);
    m_capsule = new PasswordCapsule(m_fieldRow);
    m_capsule->setFixedSize(fieldWidth, fieldHeight);
    auto* capsuleRow = new QHBoxLayout(m_capsule);
    capsuleRow->setContentsMargins(16, 0, 6, 0);
    capsuleRow->setSpacing(4);
    m_field = new QLineEdit(m_capsule);
    m_field->setObjectName(QStringLiteral("password"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setPlaceholderText(tr("Saisir le mot de passe"));
    m_field->setFrame(false);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The capsule shows through; the text colours stay the lock's, the placeholder a little stronger to
    // read on the capsule's lighter fill.
    QPalette clear = m_field->palette();
    // The line edit paints its Base colour over its whole area, so an opaque one would hide the
    // capsule's fill.
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::PlaceholderText, passwordWhite(0.9));
    m_field->setPalette(clear);
    capsuleRow->addWidget(m_field, 1);
    m_continue = new QToolButton(m_capsule);
    m_continue->setObjectName(QStringLiteral("continue"));
    m_continue->setAccessibleName(tr("Continuer"));
    m_continue->setAutoRaise(true);
    m_continue->setArrowType(Qt::RightArrow);
    m_continue->setFixedSize(helpSide + 4, helpSide + 4);
    capsuleRow->addWidget(m_continue);
    m_help = new QToolButton(m_fieldRow);
    m_help->setObjectName(QStringLiteral("help"));
    m_help->setAccessibleName(tr("Aide : redémarrer ou mot de passe"));
    m_help->setAutoRaise(true);
    m_help->setText(QStringLiteral("?"));
    m_help->setFixedSize(helpSide, helpSide);
    // Puts both children at rest; without this they would sit at the row's origin until the first
    // shake.
    placeField(0);
    layout->addWidget(m_fieldRow, 0, Qt::AlignHCenter);

    // Carries no text: the password is already in the model, written there on each edit by the
    // textEdited connection below.
    const auto submit = [this] {
        if (m_actions != nullptr) {
            m_actions->submitPassword();
        }
    };
    // Return is always sent, even on an empty field: the session decides what an empty password means.
    connect(m_field, &QLineEdit::returnPressed, this, submit);
    connect(m_continue, &QToolButton::clicked, this, submit);
    // textEdited reports the user's edits but not setText(), so when sync() copies the model's
    // password into the field nothing is echoed back to the model.
    connect(
        m_field, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setPassword(text); });
    // Flips the flag in the model and leaves the card alone; sync() shows or hides it when the
    // change is signalled.
    connect(m_help, &QToolButton::clicked, this, [this] {
        m_model.setShowPasswordHelp(!m_model.showPasswordHelp());
    });

    m_card = new PasswordHelpCard(model, actions, this);
    // Centred between stretches rather than by alignment, so that its wrapped texts get their full height.
    auto* cardRow = new QHBoxLayout();
    cardRow->addStretch();
    cardRow->addWidget(m_card);
    cardRow->addStretch();
    layout->addLayout(cardRow);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignHCenter);
    m_status->setContentsMargins(0, 4, 0, 0);
    // Full width: a wrapped label squeezed to its one-line hint would cut its own text.
    layout->addWidget(m_status);

    m_shake = new QVariantAnimation(this);
    m_shake->setDuration(350);
    // The animated value is a count of wrong passwords, not a time. Going from 2 to 3 takes the
    // sine through 6π, three full swings; whole counts give a sine of 0, so a shake starts and
    // ends at rest.
    connect(m_shake, &QVariantAnimation::valueChanged, this, [this](const QVariant& amount) {
        placeField(std::sin(amount.toDouble() * std::numbers::pi * 6) * shakeAmplitude);
    });
    // Rounding and floating-point error aside, the field must end exactly in place, so the rest
    // position is set outright.
    connect(m_shake, &QVariantAnimation::finished, this, [this] { placeField(0); });

    // One handler for many signals: sync() rereads everything, so the order in which they arrive
    // does not matter. The braced list compiles only while the signals share one signature.
    for (const auto changed : {&LockModel::fullNameChanged,
                               &LockModel::avatarChanged,
                               &LockModel::biometryChanged,
                               &LockModel::biometryAvailableChanged,
                               &LockModel::passwordChanged,
                               &LockModel::showPasswordHelpChanged,
                               &LockModel::changePasswordAfterChanged,
                               &LockModel::isTestChanged,
                               &LockModel::messageChanged,
                               &LockModel::stepsChanged,
                               &LockModel::wrongPasswordsChanged}) {
        connect(&m_model, changed, this, &LoginScreen::sync);
    }
    // Covers a prompt that comes back while the area is already on screen, where no show event
    // arrives. If it is hidden, showEvent() does the same work later.
    connect(&m_model, &LockModel::askPasswordChanged, this, [this] {
        if (m_model.askPassword() && isVisible()) {
            appeared();
        }
    });
    sync();
}

// Moves the capsule and the help button by the same offset, so they shake as one. At rest the
// capsule is at x = 56 and the button at 56 + 260 − 22 + 34 = 328, y = 7.
void LoginScreen::placeField(double offset)
{
    const int x = fieldMargin + static_cast<int>(std::lround(offset));
    m_capsule->move(x, 0);
    // The help button sits over the field's trailing edge, moved further right.
    m_help->move(x + fieldWidth - helpSide + helpShift, (fieldHeight - helpSide) / 2);
}

// Restarts the shake from the counts given. A shake still running is stopped first, which does not
// emit finished(); the new run begins at a whole count, hence at offset 0.
void LoginScreen::shake(int from, int to)
{
    ++m_shakes;
    m_shake->stop();
    m_shake->setStartValue(static_cast<double>(from));
    m_shake->setEndValue(static_cast<double>(to));
    m_shake->start();
}

// Brings the widgets in line with the model. It can be called at will: repeated with an unchanged
// model it starts no shake and leaves the typed text alone.
void LoginScreen::sync()
{
    m_name->setText(m_model.fullName());
    m_avatar->update();

    // A biometry object in the model means a check is under way: the hint shows then, and the
    // button is offered only when none is running and the sensor is available.
    const bool checking = m_model.biometry() != nullptr;
    m_hint->setVisible(checking);
    m_touchID->setVisible(!checking && m_model.biometryAvailable());
    // The fingerprint beside the text, in the link's own colour.
    if (const QColor tint = LockViewKit::secondary(m_model); tint != m_touchIDTint) {
        // The stored tint starts as an invalid colour, so the first call draws the icon; later
        // calls redraw it only for another colour.
        m_touchIDTint = tint;
        m_touchID->setIcon(Symbols::icon(u"touchid", tint));
    }

    // Setting the text moves the cursor to the end, so an edit that has just gone into the model
    // must not be written back while the user types in the middle.
    if (m_field->text() != m_model.password()) {
        m_field->setText(m_model.password());
    }
    m_continue->setEnabled(!m_model.password().isEmpty());
    m_card->setVisible(m_model.showPasswordHelp());
    m_card->sync();

    // Shakes only when the count rises. A count that falls, as after a reset, is taken over
    // silently, and the constructor starts from the model's count so that earlier failures do not
    // shake a new area.
    const int wrong = m_model.wrongPasswords();
    if (wrong > m_shownWrong) {
        shake(m_shownWrong, wrong);
    }
    m_shownWrong = wrong;

    QString status;
    // The lock's secondary text colour, or orange for what went wrong.
    QPalette::ColorRole role = QPalette::PlaceholderText;
    // A message wins over the step count. The orange goes into WindowText alone, so switching the
    // role back to PlaceholderText is enough to undo it, without restoring the palette.
    if (const std::optional<QString>& message = m_model.message()) {
        status = *message;
        role = QPalette::WindowText;
        QPalette tinted = m_status->palette();
        tinted.setColor(QPalette::WindowText,
                        LockViewKit::towards(LockViewKit::orange(), LockViewKit::primary(m_model)));
        m_status->setPalette(tinted);
    } else if (m_model.steps().size() < 2) {
        status = tr("Puis ton zelmar.");
    } else {
        status = tr("Puis ton zelmar : %1 étapes.").arg(m_model.steps().size());
    }
    m_status->setText(status);
    m_status->setForegroundRole(role);
}

// The area must be visible before it can take the focus, so this work waits for the show event
// rather than running in the constructor.
void LoginScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    appeared();
}

// Gives the field the focus and asks for the fingerprint check. It runs on each show and each new
// prompt, so startBiometry() can be called more than once in the life of this widget.
void LoginScreen::appeared()
{
    m_field->setFocus(Qt::OtherFocusReason);
    if (m_actions != nullptr) {
        m_actions->startBiometry();
    }
}

// The help card.

PasswordHelpCard::PasswordHelpCard(LockModel& model, LockActions* actions, QWidget* parent)
    : QFrame(parent)
    , m_model(model)
    , m_actions(actions)
{
    setObjectName(QStringLiteral("passwordHelp"));
    setFixedWidth(340);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    m_restart = new QPushButton(tr("Redémarrer"), this);
    m_restart->setObjectName(QStringLiteral("restart"));
    layout->addWidget(m_restart, 0, Qt::AlignLeft);
    m_testNote = new QLabel(tr("Essai : les boutons Redémarrer sont désactivés."), this);
    m_testNote->setFont(passwordFont(font(), 0.85));
    m_testNote->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_testNote);
    layout->addWidget(passwordDivider(this));

    auto* forgotten = new QLabel(tr("Mot de passe oublié ?"), this);
    forgotten->setFont(passwordFont(font(), 1.0, QFont::DemiBold));
    layout->addWidget(forgotten);
    auto* explanation = new QLabel(
        tr("C'est le mot de passe de ton compte sur cet ordinateur, celui de l'écran de connexion. Oublié : "
           "un administrateur de l'ordinateur peut le changer, ou redémarre en mode de récupération "
           "pour le réinitialiser."),
        this);
    explanation->setWordWrap(true);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(explanation);
    m_restartToReset = new QPushButton(tr("Redémarrer pour le réinitialiser"), this);
    m_restartToReset->setObjectName(QStringLiteral("restartToReset"));
    layout->addWidget(m_restartToReset, 0, Qt::AlignLeft);
    layout->addWidget(passwordDivider(this));

    m_confirmation = new QWidget(this);
    auto* confirmation = new QHBoxLayout(m_confirmation);
    confirmation->setContentsMargins(0, 0, 0, 0);
    confirmation->addWidget(
        new SymbolView(QStringLiteral("checkmark.circle.fill"), fontMetrics().height(), m_confirmation));
    confirmation->addWidget(
        new QLabel(tr("Les réglages s'ouvriront à la fin de ton zelmar."), m_confirmation), 1);
    auto* cancel = new QPushButton(tr("Annuler"), m_confirmation);
    cancel->setObjectName(QStringLiteral("cancelChange"));
    cancel->setFlat(true);
    confirmation->addWidget(cancel);
    layout->addWidget(m_confirmation);
    m_changeAfter = new QPushButton(tr("Changer mon mot de passe après le zelmar"), this);
    m_changeAfter->setObjectName(QStringLiteral("changeAfter"));
    layout->addWidget(m_changeAfter, 0, Qt::AlignLeft);

    // Both restart buttons lead to the same action; they differ only in the explanation beside
    // them.
    connect(m_restart, &QPushButton::clicked, this, &PasswordHelpCard::restart);
    connect(m_restartToReset, &QPushButton::clicked, this, &PasswordHelpCard::restart);
    // Cancelling and choosing write one flag in the model. The card listens to no signal itself:
    // LoginScreen::sync() passes the change on by calling the card's sync().
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.setChangePasswordAfter(false); });
    connect(m_changeAfter, &QPushButton::clicked, this, [this] { m_model.setChangePasswordAfter(true); });
    sync();
}

void PasswordHelpCard::paintEvent(QPaintEvent*)
{
    // Painted rather than styled: a style sheet here would cut the lock's text colours off from the card.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fill and edge are derived from the text colour, so the card stands out on a dark background
    // as on a light one.
    const QColor text = palette().color(QPalette::WindowText);
    QColor fill = text;
    fill.setAlphaF(0.10F);
    QColor edge = text;
    edge.setAlphaF(0.2F);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// In a test the restart buttons are disabled and the note says so. The confirmation row and the
// button that leads to it replace each other, so exactly one of them is shown.
void PasswordHelpCard::sync()
{
    const bool test = m_model.isTest();
    m_restart->setEnabled(!test);
    m_restartToReset->setEnabled(!test);
    m_testNote->setVisible(test);
    const bool after = m_model.changePasswordAfter();
    m_confirmation->setVisible(after);
    m_changeAfter->setVisible(!after);
}

// Closes the card first, whatever follows. The test flag is checked again here, not just through
// the disabled buttons, so that a trial cannot restart the computer by another path.
void PasswordHelpCard::restart()
{
    m_model.setShowPasswordHelp(false);
    if (!m_model.isTest() && m_actions != nullptr) {
        m_actions->restart();
    }
}

// The parent owns the result. The area keeps references to the model and the action target, so
// both must outlive it.
QWidget* makePasswordArea(LockModel& model, LockActions* actions, QWidget* parent)
{
    return new LoginScreen(model, actions, parent);
}
