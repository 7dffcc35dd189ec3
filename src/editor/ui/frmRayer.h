#pragma once
#include "shell/ui/Form.h"

class frmRayer : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Rayer;
    explicit frmRayer(App& app);
};
