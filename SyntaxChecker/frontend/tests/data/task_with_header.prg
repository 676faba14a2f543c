%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE MainModule
  ! Types, data and routines in their order
  RECORD mypoint
    num x;
    num y #12#;
  ENDRECORD
  LOCAL ALIAS num distance;
  CONST num count := 3;
  VAR num values{2, 3} := [[1, 2, 3], [4, 5, 6]];
  PERS string label := "painted";
  PERS num offsets{2} := [-1.5, +2E3];
  VAR intnum tick;
  VAR num version := 1;

  PROC main()
    VAR num i;
    FOR i FROM 1 TO count STEP 1 DO
      values{1, i} := values{2, i} * 2 DIV 1 MOD 7;
    ENDFOR
    IF NOT i > 2 AND TRUE OR FALSE THEN
      move \Speed:=100, target;
    ELSEIF i <> 1 THEN
      GOTO done;
    ELSE
      WHILE i >= 0 DO
        i := i - 1;
      ENDWHILE
    ENDIF
    IF i = 0 RETURN;
    TEST i
    CASE 1, 2:
      %"dyn" + label% i;
    DEFAULT:
      EXIT;
    ENDTEST
    CONNECT tick WITH ticker;
  done:
    i := mypoint_len(values{1, 1}, \Optional?i) + twice(1, values, c:=2);
  BACKWARD
    RETRY;
  ERROR
    TRYNEXT;
  ENDPROC

  FUNC num twice(num a, VAR num b{*}, \switch s | num t, INOUT num c)
    RETURN (a + b{1}) / 2;
  ERROR
    RAISE;
  ENDFUNC

  TRAP ticker
    RAISE 10;
  ENDTRAP
ENDMODULE

MODULE Second(SYSMODULE, NOSTEPIN, VIEWONLY)
  <TDN>
  <DDN>
  PROC p(<PAR>)
    <SMT>
    IF <EXP> <SMT>
    <VAR> := <EXP>;
    p <ARG>, <*1>;
  ENDPROC
  <RDN>
AGGDEF
  <*1> := [1, 2];
ENDAGGDEF
ENDMODULE
