#pragma once
#include "shell/ui/Form.h"

class frmMain : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Main;
    explicit frmMain(App& app);
};
