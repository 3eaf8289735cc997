# Run at install time: writes the menu entry with the installed program's full path in
# TryExec and Exec, so that the entry shows and starts Kivra also when the prefix's bin is
# not on the desktop's search path (a prefix in the user's home, for one). The path is the
# prefix's, not the staging DESTDIR's, which file(INSTALL) adds by itself.
# Expects KIVRA_DESKTOP_TEMPLATE, KIVRA_DESKTOP_SCRATCH (a folder of the build),
# KIVRA_INSTALL_BINDIR and KIVRA_INSTALL_DATADIR.
if(IS_ABSOLUTE "${KIVRA_INSTALL_BINDIR}")
    set(program "${KIVRA_INSTALL_BINDIR}/kivra")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${KIVRA_INSTALL_BINDIR}/kivra")
endif()

# A string value: backslash, tab, line ends written as escapes.
macro(desktop_string out in)
    string(REPLACE "\\" "\\\\" ${out} "${in}")
    string(REPLACE "\t" "\\t" ${out} "${${out}}")
    string(REPLACE "\n" "\\n" ${out} "${${out}}")
    string(REPLACE "\r" "\\r" ${out} "${${out}}")
endmacro()

# Exec: "%" doubled (field codes), and a path with a reserved character quoted, with the
# characters that stay special inside quotes escaped; then the string escapes on top.
string(REPLACE "%" "%%" exec "${program}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
desktop_string(KIVRA_EXEC "${exec}")
desktop_string(KIVRA_TRYEXEC "${program}")

set(entry "${KIVRA_DESKTOP_SCRATCH}/kivra.desktop")
configure_file("${KIVRA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
if(IS_ABSOLUTE "${KIVRA_INSTALL_DATADIR}")
    set(applications "${KIVRA_INSTALL_DATADIR}/applications")
else()
    set(applications "${CMAKE_INSTALL_PREFIX}/${KIVRA_INSTALL_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${entry}")
