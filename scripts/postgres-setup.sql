-- SPDX-License-Identifier: GPL-3.0-or-later
-- Prepares a PostgreSQL database to hold Zelkora's cloud records for several users.
--
-- Run it once per database as an administrative role (the tables' owner), for example:
--   psql -v ON_ERROR_STOP=1 -d zelkora -f postgres-setup.sql
-- It can be run again safely. Then give every person a login role of their own and make it a
-- member of zelkora_users (never a superuser, never BYPASSRLS; the program refuses those):
--   CREATE ROLE alice LOGIN PASSWORD '...' IN ROLE zelkora_users;
-- The program connects as that role; its password lives in the user's keyring, never in the
-- connection string. It never runs this script.
--
-- Every row carries its owner's role name, filled in by the server, and row-level security lets
-- a role see and change only its own rows. Pushes between instances go through LISTEN/NOTIFY
-- on a channel named after the container's random identifier, which only its owner can read.

\set ON_ERROR_STOP on
SET client_min_messages = warning;

BEGIN;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelkora_users') THEN
    CREATE ROLE zelkora_users NOLOGIN;
  END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS zelkora;
REVOKE ALL ON SCHEMA zelkora FROM PUBLIC;
GRANT USAGE ON SCHEMA zelkora TO zelkora_users;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

CREATE TABLE IF NOT EXISTS zelkora.meta (
  key text PRIMARY KEY,
  value text NOT NULL
);
-- Version 2 added containers.pruned_through; running this script upgrades a version 1 database.
INSERT INTO zelkora.meta (key, value) VALUES ('schemaVersion', '2')
  ON CONFLICT (key) DO UPDATE SET value = excluded.value WHERE zelkora.meta.value::int < 2;

-- One row per user and container: its identity (the change tokens and the push channel are
-- made from it) and its change counter. Writers lock this row, so one user's writes are
-- numbered one after another.
CREATE TABLE IF NOT EXISTS zelkora.containers (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  uuid uuid NOT NULL DEFAULT gen_random_uuid(),
  change_counter bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (owner, container)
);
-- The newest change whose history (tombstones, the log of writes) was pruned: change tokens
-- from before it have expired.
ALTER TABLE zelkora.containers ADD COLUMN IF NOT EXISTS pruned_through bigint NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS zelkora.transactions (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  seq bigint NOT NULL,
  instance text NOT NULL,
  at bigint NOT NULL,
  PRIMARY KEY (owner, container, seq)
);

CREATE TABLE IF NOT EXISTS zelkora.records (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  name text COLLATE "C" NOT NULL,
  type text COLLATE "C" NOT NULL,
  fields bytea NOT NULL,
  created bigint NOT NULL,
  modified bigint NOT NULL,
  tag text NOT NULL,
  seq bigint NOT NULL,
  instance text NOT NULL,
  PRIMARY KEY (owner, container, name)
);
CREATE INDEX IF NOT EXISTS records_type_modified
  ON zelkora.records (owner, container, type, modified);
CREATE INDEX IF NOT EXISTS records_seq ON zelkora.records (owner, container, seq);

-- The comparable field values of each record, for queries: numbers (kind 0, in num) sort
-- before texts (kind 1, in txt, byte order).
CREATE TABLE IF NOT EXISTS zelkora.record_values (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  name text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  kind smallint NOT NULL,
  num numeric NOT NULL,
  txt text COLLATE "C" NOT NULL,
  PRIMARY KEY (owner, container, name, key),
  FOREIGN KEY (owner, container, name) REFERENCES zelkora.records ON DELETE CASCADE
);
-- Queries look values up by key, then by kind, number and the start of the text. An index entry
-- must stay under about 2,700 bytes, so texts are indexed by their first 200 characters (at most
-- 800 bytes); an index over whole texts, as earlier versions of this script made, refused every
-- batch that held one long text, and is replaced here.
DROP INDEX IF EXISTS zelkora.record_values_key_value;
CREATE INDEX IF NOT EXISTS record_values_key_prefix
  ON zelkora.record_values (owner, container, key, kind, num, left(txt, 200));

CREATE TABLE IF NOT EXISTS zelkora.assets (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  name text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  data bytea NOT NULL,
  PRIMARY KEY (owner, container, name, key),
  FOREIGN KEY (owner, container, name) REFERENCES zelkora.records ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS zelkora.tombstones (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  name text COLLATE "C" NOT NULL,
  type text COLLATE "C" NOT NULL,
  seq bigint NOT NULL,
  deleted bigint NOT NULL,
  instance text NOT NULL,
  PRIMARY KEY (owner, container, name)
);
CREATE INDEX IF NOT EXISTS tombstones_seq ON zelkora.tombstones (owner, container, seq);

CREATE TABLE IF NOT EXISTS zelkora.subscriptions (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  id text COLLATE "C" NOT NULL,
  kind text NOT NULL,
  record_type text,
  has_info boolean NOT NULL,
  content_available boolean NOT NULL,
  badge boolean NOT NULL,
  alert_body text,
  PRIMARY KEY (owner, container, id)
);

CREATE TABLE IF NOT EXISTS zelkora.settings (
  owner name NOT NULL DEFAULT session_user,
  container text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  value bytea NOT NULL,
  PRIMARY KEY (owner, container, key)
);

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['containers', 'transactions', 'records', 'record_values', 'assets',
                           'tombstones', 'subscriptions', 'settings'] LOOP
    EXECUTE format('ALTER TABLE zelkora.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('ALTER TABLE zelkora.%I FORCE ROW LEVEL SECURITY', t);
    EXECUTE format('DROP POLICY IF EXISTS own_rows ON zelkora.%I', t);
    EXECUTE format('CREATE POLICY own_rows ON zelkora.%I TO zelkora_users '
                   'USING (owner = session_user) WITH CHECK (owner = session_user)', t);
    EXECUTE format('REVOKE ALL ON zelkora.%I FROM PUBLIC', t);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON zelkora.%I TO zelkora_users', t);
  END LOOP;
END
$$;

REVOKE ALL ON zelkora.meta FROM PUBLIC;
GRANT SELECT ON zelkora.meta TO zelkora_users;

COMMIT;
