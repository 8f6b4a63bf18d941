CREATE TABLE players (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    token_hash TEXT NOT NULL UNIQUE,
    created BIGINT NOT NULL
);
CREATE TABLE runs (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    player_id BIGINT NOT NULL REFERENCES players(id),
    sha256 TEXT NOT NULL UNIQUE,
    recording BYTEA NOT NULL,
    submitted BIGINT NOT NULL,
    state TEXT NOT NULL CHECK (state IN ('pending', 'verifying', 'accepted', 'rejected')),
    reason TEXT NOT NULL DEFAULT '',
    claimed_by TEXT,
    claimed_at BIGINT,
    verified_at BIGINT
);
CREATE INDEX runs_queue ON runs(state, id);
CREATE TABLE games (
    run_id BIGINT NOT NULL REFERENCES runs(id),
    game INTEGER NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players(id),
    score INTEGER NOT NULL,
    ticks INTEGER NOT NULL,
    submitted BIGINT NOT NULL,
    PRIMARY KEY (run_id, game)
);
CREATE INDEX games_board ON games(score DESC, submitted, run_id, game);
CREATE INDEX games_player ON games(player_id, score DESC, submitted, run_id, game);
