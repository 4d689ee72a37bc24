# Run by `cmake --install` (and by CPack): writes the desktop entry with the
# program's path under the prefix chosen now, which may differ from the one
# the build was configured with, and installs it. Expects
# ZENTALO_DESKTOP_TEMPLATE, ZENTALO_DESKTOP_WORK (a folder of the build tree),
# ZENTALO_BINDIR and ZENTALO_APPLICATIONS_DIR (relative to the prefix, or
# absolute) to be set.

if(IS_ABSOLUTE "${ZENTALO_BINDIR}")
  set(program "${ZENTALO_BINDIR}/zentalo")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${ZENTALO_BINDIR}/zentalo")
endif()
if(IS_ABSOLUTE "${ZENTALO_APPLICATIONS_DIR}")
  set(destination "${ZENTALO_APPLICATIONS_DIR}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${ZENTALO_APPLICATIONS_DIR}")
endif()

# TryExec is a plain string value: only the string escapes apply.
string(REPLACE "\\" "\\\\" ZENTALO_TRY_EXEC "${program}")

# Exec is a command line: a path with a space or a character the shell would
# see is quoted, with the four characters that stay special inside quotes
# escaped; a percent sign would start a field code, so it is doubled. The
# value then gets the string escapes, which double every backslash again.
set(exec "${program}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" ZENTALO_EXEC "${exec}")

# Installs into two places at once (a ctest run, a package build) must not
# write the same file: each destination gets its own.
string(MD5 key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(entry "${ZENTALO_DESKTOP_WORK}/${key}/zentalo.desktop")
configure_file("${ZENTALO_DESKTOP_TEMPLATE}" "${entry}" @ONLY)

file(INSTALL DESTINATION "${destination}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     FILES "${entry}")
