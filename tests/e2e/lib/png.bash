# Shared by the tests of what runs write. Source it.

# whole_png FILE: FILE is a whole PNG, its signature first and its IEND chunk last (a torn or
# empty write is neither).
whole_png() {
  python3 -c "import sys; d=open(sys.argv[1],'rb').read(); sys.exit(not (d[:8]==b'\x89PNG\r\n\x1a\n' and d[-8:]==b'IEND\xaeB\x60\x82'))" "$1"
}
