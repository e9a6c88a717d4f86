-- Template of the activity log database, copied into the data folder on the first run.
CREATE TABLE applications(
    date_created TEXT,
    app_name TEXT,
    browser_url TEXT,
    app_type TEXT,
    duration INTEGER,
    origin INTEGER
);
-- Totals and pruning select by period.
CREATE INDEX applications_date ON applications(date_created);

-- Copies of the settings database's lists, for the totals and the pruning.
CREATE TABLE applications_list(name TEXT, caption TEXT, active INTEGER);
CREATE TABLE websites_list(name TEXT, caption TEXT, active INTEGER);

-- Seconds per calendar day (level 0, key the first 10 characters of date_created, "yyyy-mm-dd")
-- and per hour (level 1, key the first 13, "yyyy-mm-dd hh"), item and origin, kept by the triggers
-- below so that a report over months reads its whole days at level 0, the hours at both ends at
-- level 1 and only the partial hours from the log. A row exists exactly while the log has rows
-- with its key; row_count counts them. One b-tree for both levels, so a tick updates one table. A
-- key cannot be NULL there, so a NULL of the log is kept as the empty blob, which equals no text.
CREATE TABLE activity_totals(
    level INTEGER,
    key TEXT,
    app_name TEXT,
    browser_url TEXT,
    origin INTEGER,
    duration INTEGER,
    row_count INTEGER,
    PRIMARY KEY(level, key, app_name, browser_url, origin)
) WITHOUT ROWID;
CREATE TRIGGER activity_totals_insert AFTER INSERT ON applications BEGIN
    INSERT INTO activity_totals(level, key, app_name, browser_url, origin, duration, row_count)
        VALUES(0, coalesce(substr(NEW.date_created, 1, 10), x''), coalesce(NEW.app_name, x''),
               coalesce(NEW.browser_url, x''), coalesce(NEW.origin, x''), coalesce(NEW.duration, 0), 1),
              (1, coalesce(substr(NEW.date_created, 1, 13), x''), coalesce(NEW.app_name, x''),
               coalesce(NEW.browser_url, x''), coalesce(NEW.origin, x''), coalesce(NEW.duration, 0), 1)
        ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, row_count = row_count + excluded.row_count;
END;
CREATE TRIGGER activity_totals_delete AFTER DELETE ON applications BEGIN
    INSERT INTO activity_totals(level, key, app_name, browser_url, origin, duration, row_count)
        VALUES(0, coalesce(substr(OLD.date_created, 1, 10), x''), coalesce(OLD.app_name, x''),
               coalesce(OLD.browser_url, x''), coalesce(OLD.origin, x''), -coalesce(OLD.duration, 0), -1),
              (1, coalesce(substr(OLD.date_created, 1, 13), x''), coalesce(OLD.app_name, x''),
               coalesce(OLD.browser_url, x''), coalesce(OLD.origin, x''), -coalesce(OLD.duration, 0), -1)
        ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, row_count = row_count + excluded.row_count;
    DELETE FROM activity_totals
        WHERE level = 0 AND key = coalesce(substr(OLD.date_created, 1, 10), x'') AND app_name = coalesce(OLD.app_name, x'')
          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'') AND row_count <= 0;
    DELETE FROM activity_totals
        WHERE level = 1 AND key = coalesce(substr(OLD.date_created, 1, 13), x'') AND app_name = coalesce(OLD.app_name, x'')
          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'') AND row_count <= 0;
END;

-- While the totals of an older log are being built, the rowids still to count (one row); the
-- triggers then count only the rows outside them, and reports read the log alone.
CREATE TABLE activity_totals_build(next_rowid INTEGER, last_rowid INTEGER);
