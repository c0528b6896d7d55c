#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "app/viewmodels/window/MainModel.h"

/// Binds `field` to one of the window's emergency-code fields, both ways: typing writes the model, and a
/// change made elsewhere (a cleared field after a save) shows in the field.
inline void bindCodeField(QLineEdit* field,
                          EmergencyCodeFields& model,
                          void (EmergencyCodeFields::*set)(QString),
                          void (EmergencyCodeFields::*changed)(),
                          const QString& (EmergencyCodeFields::*get)() const)
{
    QObject::connect(field, &QLineEdit::textEdited, &model, set);
    QObject::connect(&model, changed, field, [field, &model, get] {
        if (field->text() != (model.*get)()) {
            field->setText((model.*get)());
        }
    });
    field->setText((model.*get)());
}

/// Binds a code page's three fields (current, new, confirmation) to the window's model, and makes `button`,
/// and Return in any of the fields, call `submit` of `receiver`: every layout's code form works the same.
template <typename Receiver>
void bindCodeForm(QLineEdit* old,
                  QLineEdit* fresh,
                  QLineEdit* confirm,
                  QPushButton* button,
                  MainModel& model,
                  Receiver* receiver,
                  void (Receiver::*submit)())
{
    bindCodeField(old,
                  model.codes(),
                  &EmergencyCodeFields::setOldCode,
                  &EmergencyCodeFields::oldCodeChanged,
                  &EmergencyCodeFields::oldCode);
    bindCodeField(fresh,
                  model.codes(),
                  &EmergencyCodeFields::setNewCode,
                  &EmergencyCodeFields::newCodeChanged,
                  &EmergencyCodeFields::newCode);
    bindCodeField(confirm,
                  model.codes(),
                  &EmergencyCodeFields::setConfirmCode,
                  &EmergencyCodeFields::confirmCodeChanged,
                  &EmergencyCodeFields::confirmCode);
    QObject::connect(button, &QPushButton::clicked, receiver, submit);
    for (QLineEdit* field : {old, fresh, confirm}) {
        QObject::connect(field, &QLineEdit::returnPressed, receiver, submit);
    }
}
