#pragma once

#include "ui/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace testkit {

// Shows each message in a real box, which takes the focus from the clerk's control as a box
// does, and closes it a moment later; records what each said.
class ShownBoxes : public ui::Responder {
public:
    ui::Answer message(const QString& title, const QString& text, ui::Icon icon,
                       ui::Buttons buttons, std::optional<ui::Answer> defaultButton) override {
        texts << text;
        QTimer::singleShot(300, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        return ui::dialogResponder().message(title, text, icon, buttons, defaultButton);
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    int showModal(QDialog&) override { return QDialog::Rejected; }

    QStringList texts;

private:
    ui::ResponderScope m_scope{*this};
};

} // namespace testkit
