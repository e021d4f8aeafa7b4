# cmake -DFILE=path -DTEXT=contents -P write_file.cmake: writes a prepared file for a test.
file(WRITE "${FILE}" "${TEXT}")
