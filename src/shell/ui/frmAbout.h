#pragma once
#include "shell/ui/Form.h"

class frmAbout : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::About;
    explicit frmAbout(App& app);
};
