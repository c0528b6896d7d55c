#pragma once

#include <QLineEdit>
#include <QString>

#include "app/viewmodels/window/MainModel.h"

/// Binds `field` to one of the window's emergency-code fields, both ways: typing writes the model, and a
/// change made elsewhere (a cleared field after a save) shows in the field.
inline void bindCodeField(QLineEdit* field,
                          MainModel& model,
                          void (MainModel::*set)(QString),
                          void (MainModel::*changed)(),
                          const QString& (MainModel::*get)() const)
{
    QObject::connect(field, &QLineEdit::textEdited, &model, set);
    QObject::connect(&model, changed, field, [field, &model, get] {
        if (field->text() != (model.*get)()) {
            field->setText((model.*get)());
        }
    });
    field->setText((model.*get)());
}
