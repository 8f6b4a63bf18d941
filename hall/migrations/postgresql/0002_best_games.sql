-- Each player's best proven game, all time and in each week (weeks from Monday 00:00 UTC,
-- by when the run was submitted), kept as games are proven: the board reads its first
-- rows from an index instead of ranking every game.
ALTER TABLE games ADD COLUMN week BIGINT NOT NULL DEFAULT 0;
UPDATE games SET week = (submitted / 86400 - (submitted / 86400 + 3) % 7) * 86400;
CREATE TABLE best_games (
    week BIGINT NOT NULL,  -- 0: all time
    player_id BIGINT NOT NULL REFERENCES players(id),
    score INTEGER NOT NULL,
    submitted BIGINT NOT NULL,
    run_id BIGINT NOT NULL,
    game INTEGER NOT NULL,
    ticks INTEGER NOT NULL,
    PRIMARY KEY (week, player_id)
);
CREATE INDEX best_games_board ON best_games(week, score DESC, submitted, run_id, game);
INSERT INTO best_games (week, player_id, score, submitted, run_id, game, ticks)
  SELECT w, player_id, score, submitted, run_id, game, ticks FROM (
    SELECT g.*, ROW_NUMBER() OVER (PARTITION BY w, g.player_id
                                   ORDER BY g.score DESC, g.submitted, g.run_id, g.game) AS place
    FROM (SELECT games.*, 0 AS w FROM games UNION ALL SELECT games.*, week AS w FROM games) g) ranked
  WHERE place = 1;
