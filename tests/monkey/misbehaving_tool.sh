#!/bin/sh
# A tool for the monkey: every run picks one way to misbehave on the
# terminal, and ends within about a second and a half. Each run appends its
# choice to $MONKEY_DIR/launches.
pick=$(od -An -N1 -tu1 /dev/urandom | tr -d ' ')
pick=$((pick % 12))
[ -n "${MONKEY_PICK:-}" ] && pick=$MONKEY_PICK
echo "$pick" >> "$MONKEY_DIR/launches"
case $pick in
0) printf 'modes\033[5;10r\033[?6h\033[4h\033[?7l\033[31;44m\016\033(0\033[?1h\033=\033[?1003h\033[?1005h\033[?1015h\033[?2004h\033[?25l' ;;
1) printf 'an unfinished DCS\033P+q' ;;
2) printf 'an unfinished OSC\033]0;half a title' ;;
3) printf 'an unfinished APC\033_Gsome' ;;
4) stty raw -echo 2>/dev/null; printf 'left raw without echo\n' ;;
5) seq 1 3000 ;;
6) exit 3 ;;
7) sleep 0.5 ;;
8) printf 'waiting for a key\n'; read -t 1 line 2>/dev/null || true ;;
9) kill -SEGV $$ ;;
10) printf '\033[?1049h\033[?1000h\033[?1002h\033[?1006h\033[?25l\033[?7l on the other screen' ;;
11) printf '\033]0;EVIL TITLE\007\033[8;50;100t\033[2J\033[3;40Hsomewhere\033[?5h' ;;
esac
exit 0
