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

// The members in the order they are entered and printed: the name under which files and
// settings keep each, and its label for the user.
struct ProjectMember {
    const char* name;
    const char* label;
    std::string ProjectInfo::*field;
};
inline constexpr ProjectMember kProjectMembers[] = {
    {"projectName", "工程名称", &ProjectInfo::projectName},
    {"subItem", "子项/楼栋", &ProjectInfo::subItem},
    {"designStage", "设计阶段", &ProjectInfo::designStage},
    {"designUnit", "设计单位", &ProjectInfo::designUnit},
    {"calculatedBy", "计算", &ProjectInfo::calculatedBy},
    {"checkedBy", "校对", &ProjectInfo::checkedBy},
    {"approvedBy", "审核", &ProjectInfo::approvedBy},
    {"date", "日期", &ProjectInfo::date},
};

}  // namespace rockpile
