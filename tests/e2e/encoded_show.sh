# Title files as other tools write them show the audience the same titles as their UTF-8
# copy: Russian in the DOS page IBM866 with CR LF and lone CR line ends, the same in
# UTF-16 without a byte-order mark, and French typography (’ … œ “ ”) in windows-1252,
# which the charset detector takes for a Central European page. Each title of each file is
# put on the display with real key presses and its band compared with the UTF-8 copy's.
source tests/e2e/lib.sh

dir="$KIVRA_E2E_OUT/encoded_show"
mkdir -p "$dir"
printf 'Привет, как дела?\\Лодка ушла\nДобрый вечер. Где мой брат?\nОн ушёл домой.\n' \
    >"$dir/russian.txt"
printf 'Привет, как дела?\\Лодка ушла\r\nДобрый вечер. Где мой брат?\rОн ушёл домой.\r\n' |
    iconv -f UTF-8 -t IBM866 >"$dir/russian_dos.txt"
printf 'Привет, как дела?\\Лодка ушла\rДобрый вечер. Где мой брат?\nОн ушёл домой.\r\n' |
    iconv -f UTF-8 -t UTF-16LE >"$dir/russian_utf16.txt"
printf 'L’œil de la nuit…\\Œdipe roi – “Oui”\nMa sœur – c’est tout…\nBœuf – 12 €\n' \
    >"$dir/french.txt"
iconv -f UTF-8 -t WINDOWS-1252 "$dir/french.txt" >"$dir/french_windows.txt"

# titles FILE PREFIX: opens FILE and keeps the band of each of its three titles as
# PREFIX1 to PREFIX3. Each run has a home of its own: what a stopped run leaves there (its
# settings, a show to resume) never reaches the next run or another check.
titles() {
    export HOME="$dir/home_$2"
    rm -rf "$HOME"
    mkdir -p "$HOME"
    start_kivra "$1"
    confirm_settings
    wait_bar "376 772"
    expect "$2_start" blank
    key Down
    expect "${2}1" title
    key Down Down
    expect "${2}2" title
    key Down Down
    expect "${2}3" title
    stop_kivra
}

titles "$dir/russian.txt" russian
titles "$dir/russian_dos.txt" dos
titles "$dir/russian_utf16.txt" utf16
titles "$dir/french.txt" french
titles "$dir/french_windows.txt" windows
for n in 1 2 3; do
    same "russian$n" "dos$n"
    same "russian$n" "utf16$n"
    same "french$n" "windows$n"
done
differ russian1 russian2
differ french1 french3
echo "every title as in its UTF-8 copy"
