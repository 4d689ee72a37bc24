#pragma once

namespace zentalo {

// The commands of the resident window's menus that open windows or run work
// of a part of the program. A part's module registers what each of its
// commands does; the menu keeps a command disabled until one is registered.
enum class MenuCommand {
    StatusView,
    JobWindow,
    UseFailWindow,
    MonthGraph,
    Past35Graph,
    BunpuGraph,
    ThisMonthLog,
    LastMonthLog,
    MonthBeforeLastLog,
    CumulativeLog,
    OpenLogFile,
    DeleteLogFiles,
    Comment,
    OpenJobFile,
    DeleteJobFiles,
    OpenUseFailFile,
    DeleteUseFailFiles,
    OpenDiskFile,
    DeleteDiskFiles,
    Calendar,
    DataDelete,
    ClipHistory,
    FunctionWindow,
    Past35DeleteAll,
    Past35DeleteSelected,
};

inline constexpr MenuCommand kMenuCommands[] = {
    MenuCommand::StatusView,
    MenuCommand::JobWindow,
    MenuCommand::UseFailWindow,
    MenuCommand::MonthGraph,
    MenuCommand::Past35Graph,
    MenuCommand::BunpuGraph,
    MenuCommand::ThisMonthLog,
    MenuCommand::LastMonthLog,
    MenuCommand::MonthBeforeLastLog,
    MenuCommand::CumulativeLog,
    MenuCommand::OpenLogFile,
    MenuCommand::DeleteLogFiles,
    MenuCommand::Comment,
    MenuCommand::OpenJobFile,
    MenuCommand::DeleteJobFiles,
    MenuCommand::OpenUseFailFile,
    MenuCommand::DeleteUseFailFiles,
    MenuCommand::OpenDiskFile,
    MenuCommand::DeleteDiskFiles,
    MenuCommand::Calendar,
    MenuCommand::DataDelete,
    MenuCommand::ClipHistory,
    MenuCommand::FunctionWindow,
    MenuCommand::Past35DeleteAll,
    MenuCommand::Past35DeleteSelected,
};

} // namespace zentalo
