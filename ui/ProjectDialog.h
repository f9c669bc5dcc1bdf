#pragma once
// "工程信息": the project a calculation book is about, entered once (工程名称, 子项/楼栋,
// 设计阶段, 设计单位, the three who sign and the date). Opened from the results page
// without blocking the window (open(), never exec()); "确定" hands the project on
// (accepted), "取消" or Esc leaves it as it was.

#include <QDialog>
#include <vector>

#include "io/ProjectInfo.h"

class QLineEdit;

namespace rockpile {

class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProjectDialog(QWidget* parent);

    // The fields show `project`.
    void SetProject(const ProjectInfo& project);
    // The project as the fields hold it, each text without blanks around it.
    ProjectInfo project() const;

private:
    // One field per member of kProjectMembers, in its order.
    std::vector<QLineEdit*> fields_;
};

}  // namespace rockpile
