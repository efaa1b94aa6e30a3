#!/usr/bin/env python3
"""Generates the built-in historical game library from data/historical_games.pgn.

Rerun from anywhere (needs Debian's pgn-extract and python3, standard library only):

    python3 tools/games/generate_games.py

pgn-extract replays every game and writes it in coordinate notation (-Wuci) with the final
position as a FEN comment (-F); a second pass (-M) lists the games that end in checkmate, which
must agree with each game's Mate tag. The script replays the coordinate moves itself as well,
counts castlings, en passant captures and promotions, and refuses to write anything unless its
own final positions equal pgn-extract's. It writes:

    data/historical_games_table.cpp               historicalGames and historicalGamePlaces
    tests/native/historical_final_positions.cpp   each game's final piece placement

and prints the library's counts. Neither the build nor the tests need pgn-extract.
"""

import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCE = "data/historical_games.pgn"
TABLE = "data/historical_games_table.cpp"
FINALS = "tests/native/historical_final_positions.cpp"
COMMAND = "python3 tools/games/generate_games.py"
RESULTS = ("1-0", "0-1", "1/2-1/2", "*")
LINE_LIMIT = 100


def fail(message):
    sys.exit("generate_games: " + message)


def find_pgn_extract():
    for candidate in (shutil.which("pgn-extract"), "/usr/games/pgn-extract"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    fail("pgn-extract not found (install it with: apt-get install -y pgn-extract)")


def run_pgn_extract(tool, *options):
    done = subprocess.run([tool, "-s", "-N", "-V", *options, os.path.join(ROOT, SOURCE)],
                          capture_output=True)
    if done.returncode != 0 or done.stderr.strip():
        fail("pgn-extract %s failed: %s" % (" ".join(options), done.stderr.decode(errors="replace")))
    return done.stdout.decode("utf-8")


def split_games(text):
    """(tags dict, movetext) per game of pgn-extract's output."""
    games = []
    tags, body = None, []
    for line in text.splitlines():
        m = re.match(r'^\[(\w+) "(.*)"\]\s*$', line)
        if m:
            if tags is not None and body:
                games.append((tags, " ".join(body)))
                tags, body = None, []
            if tags is None:
                tags = {}
            tags[m.group(1)] = m.group(2)
        elif line.strip():
            body.append(line.strip())
    if tags is not None:
        games.append((tags, " ".join(body)))
    return games


def parse_game(tags, movetext):
    fen = None
    m = re.search(r'\{\s*"([^"]+)"\s*\}', movetext)
    if m:
        fen = m.group(1)
        movetext = movetext[:m.start()] + movetext[m.end():]
    moves = []
    for token in movetext.split():
        if token in RESULTS:
            continue
        if not re.fullmatch(r"[a-h][1-8][a-h][1-8][QRBNqrbn]?", token):
            fail("unexpected move token %r in %s v %s" % (token, tags.get("White"), tags.get("Black")))
        moves.append(token[:4] + token[4:].lower())  # promotion letters are lower case
    return moves, fen


def start_position():
    board = {}
    back = "rnbqkbnr"
    for f in range(8):
        board[(f, 0)] = back[f].upper()
        board[(f, 1)] = "P"
        board[(f, 6)] = "p"
        board[(f, 7)] = back[f]
    return board


def replay(moves, counts):
    """Plays coordinate moves on a plain board; returns the final FEN placement field."""
    board = start_position()
    for mv in moves:
        src = (ord(mv[0]) - 97, int(mv[1]) - 1)
        dst = (ord(mv[2]) - 97, int(mv[3]) - 1)
        piece = board.pop(src, None)
        if piece is None:
            fail("move %s leaves an empty square" % mv)
        if piece in "Kk" and abs(dst[0] - src[0]) == 2:
            counts["castlings"] += 1
            rook_from = (7 if dst[0] > src[0] else 0, src[1])
            rook_to = (5 if dst[0] > src[0] else 3, src[1])
            board[rook_to] = board.pop(rook_from)
        if piece in "Pp" and src[0] != dst[0] and dst not in board:
            counts["en passant captures"] += 1
            del board[(dst[0], src[1])]
        if len(mv) == 5:
            counts["promotions"] += 1
            piece = mv[4].upper() if piece.isupper() else mv[4]
        board[dst] = piece
    rows = []
    for r in range(7, -1, -1):
        row, empty = "", 0
        for f in range(8):
            p = board.get((f, r))
            if p is None:
                empty += 1
                continue
            if empty:
                row += str(empty)
                empty = 0
            row += p
        rows.append(row + (str(empty) if empty else ""))
    return "/".join(rows)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def wrapped_items(items, indent):
    """Comma-separated items on lines of at most LINE_LIMIT columns."""
    lines, line = [], indent
    for item in items:
        piece = item + ","
        if len(line) + len(piece) + 1 > LINE_LIMIT and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += piece + " "
    if line.strip():
        lines.append(line.rstrip())
    return lines


def header(purpose):
    return [
        "// %s" % purpose,
        "// Generated by tools/games/generate_games.py from %s; do not edit." % SOURCE,
        "// Rerun: %s" % COMMAND,
        "// clang-format off",
    ]


def write_table(games):
    out = header("The built-in historical game library: players, year, result, mate flag, moves.")
    out += ['#include "chess/library.h"', "", "namespace {", ""]
    for k, g in enumerate(games):
        out.append("const char* const kMoves%d[] = {" % k)
        out += wrapped_items([c_string(m) for m in g["moves"]], "    ")
        out.append("};")
    out += ["", "const HistoricalGame kGames[] = {"]
    for k, g in enumerate(games):
        out.append("    {%s, %s, %s, %s, %s," % (c_string(g["white"]), c_string(g["black"]),
                                               c_string(g["year"]), c_string(g["result"]),
                                               "true" if g["mate"] else "false"))
        out.append("     {kMoves%d, %d}}," % (k, len(g["moves"])))
    out += ["};", "", "const HistoricalGamePlace kPlaces[] = {"]
    for g in games:
        out.append("    {%s, %s}," % (c_string(g["event"]), c_string(g["location"])))
    out += ["};", "", "}  // namespace", ""]
    out.append("ConstList<HistoricalGame> historicalGames() { return {kGames, %d}; }"
               % len(games))
    out.append("ConstList<HistoricalGamePlace> historicalGamePlaces() { return {kPlaces, %d}; }"
               % len(games))
    return "\n".join(out) + "\n"


def write_finals(games):
    out = header("Final piece placement (FEN) of every library game, in library order.")
    out += ['#include "tests/native/historical_final_positions.h"', "", "namespace {", "",
            "const char* const kPlacements[] = {"]
    out += ["    %s," % c_string(g["placement"]) for g in games]
    out += ["};", "", "}  // namespace", "",
            "ConstList<const char*> historicalFinalPlacements() { return {kPlacements, %d}; }"
            % len(games)]
    return "\n".join(out) + "\n"


def main():
    tool = find_pgn_extract()
    played = split_games(run_pgn_extract(tool, "-Wuci", "-F"))
    mated = split_games(run_pgn_extract(tool, "-Wuci", "-M"))
    mate_lists = {" ".join(parse_game(t, body)[0]) for t, body in mated}

    counts = {"castlings": 0, "en passant captures": 0, "promotions": 0}
    games = []
    for tags, body in played:
        moves, fen = parse_game(tags, body)
        if not fen:
            fail("no final position for %s v %s" % (tags.get("White"), tags.get("Black")))
        placement = replay(moves, counts)
        if placement != fen.split()[0]:
            fail("replay of %s v %s ends on %s, pgn-extract says %s"
                 % (tags["White"], tags["Black"], placement, fen.split()[0]))
        mate = tags.get("Mate") == "yes"
        if mate != (" ".join(moves) in mate_lists):
            fail("Mate tag of %s v %s disagrees with pgn-extract -M" % (tags["White"], tags["Black"]))
        year = tags.get("Date", "")[:4]
        if not re.fullmatch(r"\d{4}", year):
            fail("no year in the Date of %s v %s" % (tags["White"], tags["Black"]))
        if not tags.get("Site"):
            fail("no location for %s v %s" % (tags["White"], tags["Black"]))
        games.append({"white": tags["White"], "black": tags["Black"], "year": year,
                      "result": tags["Result"], "mate": mate, "event": tags.get("Event", ""),
                      "location": tags["Site"], "moves": moves, "placement": placement})

    for path, text in ((TABLE, write_table(games)), (FINALS, write_finals(games))):
        with open(os.path.join(ROOT, path), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        print("wrote %s" % path)

    results = {}
    for g in games:
        results[g["result"]] = results.get(g["result"], 0) + 1
    lengths = [len(g["moves"]) for g in games]
    print("games: %d" % len(games))
    print("half-moves: %d (%d to %d per game)" % (sum(lengths), min(lengths), max(lengths)))
    for name, n in counts.items():
        print("%s: %d" % (name, n))
    print("mates: %d" % sum(g["mate"] for g in games))
    print("results: " + ", ".join('"%s" %d' % (r, n) for r, n in sorted(results.items())))


if __name__ == "__main__":
    main()
