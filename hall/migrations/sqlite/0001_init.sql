CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    token_hash TEXT NOT NULL UNIQUE,
    created INTEGER NOT NULL
);
CREATE TABLE runs (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id),
    sha256 TEXT NOT NULL UNIQUE,
    recording BLOB NOT NULL,
    submitted INTEGER NOT NULL,
    state TEXT NOT NULL CHECK (state IN ('pending', 'verifying', 'accepted', 'rejected')),
    reason TEXT NOT NULL DEFAULT '',
    claimed_by TEXT,
    claimed_at INTEGER,
    verified_at INTEGER
);
CREATE INDEX runs_queue ON runs(state, id);
CREATE TABLE games (
    run_id INTEGER NOT NULL REFERENCES runs(id),
    game INTEGER NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players(id),
    score INTEGER NOT NULL,
    ticks INTEGER NOT NULL,
    submitted INTEGER NOT NULL,
    PRIMARY KEY (run_id, game)
);
CREATE INDEX games_board ON games(score DESC, submitted, run_id, game);
CREATE INDEX games_player ON games(player_id, score DESC, submitted, run_id, game);
