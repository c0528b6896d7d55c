#include "platform/linux/PamPasswordVerifier.h"

#include <cstdlib>
#include <cstring>

#include <QFile>

#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

namespace {

/// Answers PAM's hidden prompts with the password; anything PAM would show is dropped, and a prompt that
/// asks for a visible answer is refused (the lock screen cannot ask the user for it).
int converse(int count, const pam_message** messages, pam_response** responses, void* data)
{
    if (count <= 0 || messages == nullptr || responses == nullptr) {
        return PAM_CONV_ERR;
    }
    const auto* secret = static_cast<const QByteArray*>(data);
    auto* replies = static_cast<pam_response*>(std::calloc(static_cast<size_t>(count), sizeof(pam_response)));
    if (replies == nullptr) {
        return PAM_BUF_ERR;
    }
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            // PAM owns and frees the answer.
            replies[i].resp = strndup(secret->constData(), static_cast<size_t>(secret->size()));
            if (replies[i].resp != nullptr) {
                break;
            }
            [[fallthrough]];
        case PAM_PROMPT_ECHO_ON:
            for (int j = 0; j < i; ++j) {
                if (replies[j].resp != nullptr) {
                    explicit_bzero(replies[j].resp, std::strlen(replies[j].resp));
                    std::free(replies[j].resp);
                }
            }
            std::free(replies);
            return PAM_CONV_ERR;
        default:
            break;
        }
    }
    *responses = replies;
    return PAM_SUCCESS;
}

bool authenticate(const QByteArray& service, const QByteArray& user, const QByteArray& secret)
{
    pam_conv conversation{&converse, const_cast<QByteArray*>(&secret)};
    pam_handle_t* handle = nullptr;
    int status = pam_start(service.constData(), user.constData(), &conversation, &handle);
    if (status != PAM_SUCCESS) {
        return false;
    }
    status = pam_authenticate(handle, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    pam_end(handle, status);
    return status == PAM_SUCCESS;
}

}  // namespace

PamPasswordVerifier::PamPasswordVerifier(QString service, QString user, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
    , m_user(user.isEmpty() ? currentUser() : std::move(user))
{
    m_worker.setMaxThreadCount(1);
}

PamPasswordVerifier::~PamPasswordVerifier()
{
    m_worker.waitForDone();
}

QString PamPasswordVerifier::currentUser()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_name != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

bool PamPasswordVerifier::canVerify() const
{
    if (m_user.isEmpty()) {
        return false;
    }
    // Where PAM looks for a service's file: the administrator's folder, then the distribution's.
    for (const char* folder : {"/etc/pam.d/", "/usr/lib/pam.d/"}) {
        if (QFile::exists(QString::fromLatin1(folder) + m_service)) {
            return true;
        }
    }
    return false;
}

void PamPasswordVerifier::verify(QString&& password, QObject* context, std::function<void(bool)> done)
{
    const quint64 id = ++m_nextId;
    m_pending[id] = Pending{QPointer<QObject>(context), std::move(done)};
    if (password.isEmpty() || m_user.isEmpty()) {
        // Nothing to ask the system; the answer still comes later, as every answer does.
        QMetaObject::invokeMethod(
            this, [this, id] { answer(id, false); }, Qt::QueuedConnection);
        return;
    }
    QByteArray secret = password.toUtf8();
    wipe(password);
    const QByteArray service = m_service.toUtf8();
    const QByteArray user = m_user.toUtf8();
    // Moved, not copied: the worker's copy must be the only one, so that its wipe reaches the bytes.
    m_worker.start([this, id, service, user, secret = std::move(secret)]() mutable {
        const bool accepted = authenticate(service, user, secret);
        wipe(secret);
        QMetaObject::invokeMethod(
            this, [this, id, accepted] { answer(id, accepted); }, Qt::QueuedConnection);
    });
}

void PamPasswordVerifier::answer(quint64 id, bool accepted)
{
    const auto found = m_pending.find(id);
    if (found == m_pending.end()) {
        return;
    }
    Pending pending = std::move(found->second);
    m_pending.erase(found);
    if (!pending.context.isNull() && pending.done) {
        pending.done(accepted);
    }
}
