#pragma once
#include "shell/ui/Form.h"

class frmPaint : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Paint;
    explicit frmPaint(App& app);
};
