# Joins the producers' PARTS into CATALOG.txt, and writes its hash beside it.
foreach(part IN LISTS PARTS)
    file(READ ${part} lines)
    string(APPEND text "${lines}")
endforeach()
file(WRITE ${CATALOG}.txt "${text}")
string(SHA256 hash "${text}")
file(WRITE ${CATALOG}.hash "${hash}\n")
