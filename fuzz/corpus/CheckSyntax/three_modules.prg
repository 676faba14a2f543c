%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Shapes
  ! Types first
  RECORD corner
    num x;
    num y;
  ENDRECORD
  ALIAS num distance;
  CONST num edges := 4;
  VAR corner origin := [0, 0];
  PERS num sizes{2, 3} := [[1, 2, 3], [4, 5, 6]];
ENDMODULE

MODULE Paths
  VAR robtarget home;
  PERS string label := "painted";
  VAR bool done := FALSE;

  PROC main()
    VAR num i;
    FOR i FROM 1 TO edges STEP 1 DO
      MoveL home, v500, fine, tool0;
      sizes{1, i} := sizes{2, i} * 2 DIV 1 MOD 7;
    ENDFOR
    IF i > 2 AND TRUE OR done THEN
      MoveJ \Conc, home, v1000, z10, tool0;
    ELSEIF i <> 1 THEN
      WHILE i >= 0 DO
        i := i - 1;
      ENDWHILE
    ELSE
      i := -Offset(origin.x, 2);
    ENDIF
    TEST i
    CASE 1, 2:
      SetDO do1, 1;
    DEFAULT:
      label := "other";
    ENDTEST
  ENDPROC
ENDMODULE

MODULE Tools
  FUNC num Offset(num value, num by)
    RETURN value + by;
  ENDFUNC

  TRAP stop
    done := TRUE;
  ENDTRAP
ENDMODULE
