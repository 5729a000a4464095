#pragma once

#include "app/patient_list.h"
#include "app/window_registry.h"

#include <QWidget>

// Stands in for the patient list of the later subsystem: registered under its name, it shows
// the selection a test gives it.
class FakePatientList : public QWidget, public app::PatientList {
public:
    using QWidget::QWidget;

    bool listEnabled() const override { return enabled; }
    std::optional<app::SelectedPatient> selectedPatient() const override { return selected; }
    void setUserPanel(const QString& text) override { userPanel = text; }
    QWidget* widget() override { return this; }

    static void registerIt() {
        app::windows().addWindow("frmLookUp",
                                 [](QWidget* parent) { return new FakePatientList(parent); });
    }
    static FakePatientList& current() { return *dynamic_cast<FakePatientList*>(app::lookUp()); }

    bool enabled = false;
    std::optional<app::SelectedPatient> selected;
    QString userPanel;
};
