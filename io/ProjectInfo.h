#pragma once
// Who and what a calculation book is about: the project, the part of it, the design
// stage and office, and the three people who sign. Entered once and kept in the input
// file; the book prints it on its title page. Plain data, no Qt.

#include <string>
#include <tuple>

namespace rockpile {

struct ProjectInfo {
    std::string projectName;   // 工程名称
    std::string subItem;       // 子项/楼栋
    std::string designStage;   // 设计阶段
    std::string designUnit;    // 设计单位
    std::string calculatedBy;  // 计算
    std::string checkedBy;     // 校对
    std::string approvedBy;    // 审核
    std::string date;          // 日期, as the user writes it

    bool operator==(const ProjectInfo& other) const
    {
        const auto fields = [](const ProjectInfo& p) {
            return std::tie(p.projectName, p.subItem, p.designStage, p.designUnit, p.calculatedBy,
                            p.checkedBy, p.approvedBy, p.date);
        };
        return fields(*this) == fields(other);
    }
};

}  // namespace rockpile
