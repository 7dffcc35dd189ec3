#pragma once
#include "shell/ui/Form.h"

class frmTool : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Tool;
    explicit frmTool(App& app);
};
